/*
 * Shows the engine in an SDL window and drives its main loop. Run opens the window, then for each
 * frame gathers events, ticks the engine, paints the screen offscreen and presents the rectangles
 * that changed through a streaming texture. Between frames it either keeps to the target frame
 * rate or, when nothing was drawn, sleeps until the engine is next due or an event arrives. Other
 * threads can end that sleep through a wake event.
 */
#include "hosts/sdl/WindowHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "hosts/sdl/EventTranslator.h"
#include "hosts/sdl/ScreenPainter.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "hosts/sdl/SdlHostServices.h"
#include "hosts/sdl/SoftwareRenderer.h"
#include "hosts/sdl/WindowPlacement.h"

namespace hosts {
namespace {

// Zero until the first Open registers it; later windows reuse the same event type.
Uint32 wakeEvent = 0;

// From any thread: SDL's event queue is thread-safe, and the event only ends the main thread's wait.
void PushWake() {
    SDL_Event event{};
    event.type = wakeEvent;
    SDL_PushEvent(&event);
}

}  // namespace

WindowHost::WindowHost(engine::Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)) {
    // Sizes below 1 become 1, so no zero or negative dimension reaches the window placement, the
    // texture or the painter.
    options_.width = std::max(options_.width, 1);
    options_.height = std::max(options_.height, 1);
    options_.screenWidth = std::max(options_.screenWidth, 1);
    options_.screenHeight = std::max(options_.screenHeight, 1);
    if (options_.title.empty()) options_.title = engine_.application().productName();
}

WindowHost::~WindowHost() { Close(); }

// On failure this returns false with whatever was already made still in place; Close releases it.
bool WindowHost::Open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL runs, because Close does nothing without it and a later step here may
    // still fail.
    started_ = true;
    auto metrics = SdlFontMetrics::Create();
    if (!metrics) {
        engine::Log::Error("cannot start without fonts: " + metrics.error());
        return false;
    }
    engine::ui::FontMetrics::Set(std::move(metrics.value()));

    SDL_DisplayMode display{};
    SDL_GetDesktopDisplayMode(0, &display);
    WindowPlacement placement = PlaceWindow(display.w, display.h, options_.width, options_.height);
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // With high DPI allowed, the renderer's output can have more pixels than the window has units.
    // Present therefore fits the picture to the output size, while Run fits input to the window
    // size.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               placement.width, placement.height, flags);
    // Each step runs only if the one before it worked, so testing frame_ afterwards covers all
    // three.
    if (window_) windowRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (windowRenderer_)
        frame_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   options_.screenWidth, options_.screenHeight);
    if (!frame_) {
        engine::Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    screen_ = std::make_unique<ScreenPainter>(options_.screenWidth, options_.screenHeight,
                                              options_.redrawEveryFrame);
    if (!wakeEvent) wakeEvent = SDL_RegisterEvents(1);
    // SDL_RegisterEvents returns -1 cast to Uint32 when no event types are left; the wake handler
    // is then not installed, and waits end by timeout or by other events.
    if (wakeEvent != static_cast<Uint32>(-1)) engine::Engine::SetWakeHandler(PushWake);
    engine_.application().SetHostServices(
        std::make_unique<SdlHostServices>(window_, options_.screenWidth, options_.screenHeight,
                                          placement.fullscreen || SDL_HasScreenKeyboardSupport()));
    // Text input is on from the start on desktops; on a phone it is the keyboard, which waits for a field.
    SDL_StopTextInput();
    return true;
}

// Can be called repeatedly and after a partly failed Open: started_ guards the whole body, and
// each handle is tested before it is destroyed.
void WindowHost::Close() {
    if (!started_) return;
    engine::Engine::SetWakeHandler(nullptr);
    // The engine may outlive the window; its services must not call into a stopped SDL.
    engine_.application().SetHostServices(std::make_unique<engine::HostServices>());
    screen_.reset();
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order.
    if (frame_) SDL_DestroyTexture(frame_);
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Open judges success by frame_, so a stale pointer left here would hide a failure when
    // opening again.
    frame_ = nullptr;
    windowRenderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    started_ = false;
}

// Empty damage is valid: nothing is uploaded, and the texture's earlier contents are shown again.
void WindowHost::Present(const std::vector<SoftwareRenderer::Box>& damage) {
    SDL_Surface* pixels = screen_->screen().surface();
    if (!pixels) return;
    for (const auto& box : damage) {
        SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        // Four bytes per pixel: with a pitch of 2560, a box at x0 10, y0 2 starts at byte 2 * 2560
        // + 40 = 5160. The full surface pitch then steps from row to row within the box.
        const auto* from = static_cast<const uint8_t*>(pixels->pixels) + box.y0 * pixels->pitch + box.x0 * 4;
        SDL_UpdateTexture(frame_, &rect, from, pixels->pitch);
    }
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(windowRenderer_, &outputWidth, &outputHeight);
    ScreenView view = ScreenView::Fit(static_cast<float>(outputWidth), static_cast<float>(outputHeight),
                                      options_.screenWidth, options_.screenHeight);
    SDL_FRect to{view.left, view.top, options_.screenWidth * view.scale, options_.screenHeight * view.scale};
    SDL_SetRenderDrawColor(windowRenderer_, 16, 16, 16, 255);
    // The whole output is cleared each time, since the picture may not cover it and the back
    // buffer's contents are not kept after a present.
    SDL_RenderClear(windowRenderer_);
    SDL_RenderCopyF(windowRenderer_, frame_, nullptr, &to);
    SDL_RenderPresent(windowRenderer_);
}

// Both the polling loop and the wait pass their events through here, so a window event marks the
// window for presenting whichever of them received it.
void WindowHost::Take(const SDL_Event& event, EventTranslator& events) {
    if (event.type == SDL_WINDOWEVENT) windowChanged_ = true;
    events.Handle(event);
}

void WindowHost::WaitForNextFrame(EventTranslator& events, uint64_t frameStart, bool drew) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // A target of zero or less falls back to 60 frames per second.
    int rate = engine_.time().targetFrameRate > 0 ? engine_.time().targetFrameRate : 60;
    double spent = (SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    double period = 1.0 / rate;
    double due = engine_.SecondsUntilDue();
    // Steady pacing while things move: at 60 frames per second the period is 16.7 ms, so a frame
    // that took 5 ms is followed by an 11 ms delay, fractions cut off. A frame that overran gets
    // none.
    if (drew || options_.redrawEveryFrame || due <= period) {
        if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
        return;
    }
    // Capped at the longest frame the engine counts in full, so that scaled time and the counters that
    // components keep in Update still follow the clock.
    double wait = std::min(due, static_cast<double>(engine_.time().maximumDeltaTime)) - spent;
    SDL_Event event;
    // SDL takes the event off the queue when it ends the wait, so it must be handled here or the
    // input would be lost.
    if (wait > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(wait * 1000))) Take(event, events);
}

int WindowHost::Run() {
    if (!Open()) {
        Close();
        return 1;
    }
    EventTranslator events;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    // The first tick has no earlier frame to measure, so it assumes a sixtieth of a second.
    double delta = 1.0 / 60;
    while (true) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        events.SetWindowSize(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
        events.SetView(ScreenView::Fit(static_cast<float>(windowWidth), static_cast<float>(windowHeight),
                                       options_.screenWidth, options_.screenHeight));
        SDL_Event event;
        while (SDL_PollEvent(&event)) Take(event, events);
        // A quit from the window is honoured before the engine ticks again; one requested by the
        // application during the tick skips the painting.
        if (events.quitRequested()) break;

        engine_.Tick(delta, events.TakeFrame());
        if (engine_.application().quitRequested()) break;
        auto damage = screen_->Paint(engine_);
        bool drew = !damage.empty();
        // A window resized or uncovered shows the unchanged screen again.
        if (drew || std::exchange(windowChanged_, false)) Present(damage);

        WaitForNextFrame(events, frameStart, drew);
        // Measured after the wait, so the next tick's delta spans the whole frame, sleep included.
        Uint64 now = SDL_GetPerformanceCounter();
        delta = (now - previous) / ticksPerSecond;
        previous = now;
    }
    Close();
    return 0;
}

}  // namespace hosts
