#pragma once
// Runs an Engine in a phone-shaped desktop window in real time: each frame it turns SDL events into the
// engine's input, ticks the engine at its target frame rate, draws the interface with SoftwareRenderer at
// the full screen resolution and shows that scaled to fit the window. It installs the SDL font metrics and
// host services (clipboard, URLs) for the time it runs.

#include <memory>
#include <string>
#include <vector>

#include "hosts/sdl/Forward.h"
#include "hosts/sdl/SoftwareRenderer.h"

namespace engine {
class Engine;
}

namespace hosts {

class EventTranslator;
class ScreenPainter;

struct WindowOptions {
    int width = 540;  // window size in logical pixels
    int height = 1200;
    std::string title;       // empty: the application's product name
    int screenWidth = 1080;  // the screen the app lays out for, shown scaled into the window
    int screenHeight = 2400;
    bool redrawEveryFrame = false;  // draw and present unchanged frames too, and never sleep past a frame
};

class WindowHost {
public:
    explicit WindowHost(engine::Engine& engine, WindowOptions options = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Until the window closes or the app quits; 0 then, 1 when the window or fonts cannot be set up.
    int Run();

private:
    bool Open();
    void Close();
    // Uploads the redrawn rectangles of the screen and shows it.
    void Present(const std::vector<SoftwareRenderer::Box>& damage);
    // Until the next frame is due: one frame period after a drawn frame or while the engine has work due,
    // else until an event or a wake-up, or the engine's next deadline.
    void WaitForNextFrame(EventTranslator& events, uint64_t frameStart, bool drew);
    void Take(const SDL_Event& event, EventTranslator& events);

    engine::Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the screen, streamed from the offscreen renderer when it changed
    std::unique_ptr<ScreenPainter> screen_;
    bool started_ = false;
    bool windowChanged_ = false;  // resized, exposed or shown since the last present
};

}  // namespace hosts
