#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/ui/FontMetrics.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "hosts/sdl/WindowHost.h"

namespace {

// Runs `onFrame` in every Update, with the frame's number (1 for the first).
class FrameHook : public engine::Component {
    ENGINE_COMPONENT(FrameHook)
public:
    std::function<void(int)> onFrame;
    int frames = 0;

protected:
    void Update() override {
        // The count goes up before the call and only while a callback is set, so frames without
        // one are not counted.
        if (onFrame) onFrame(++frames);
    }
};

// Quits the app once a routine's wait of `seconds` of real time is over.
class QuitLater : public engine::Component {
    ENGINE_COMPONENT(QuitLater)
public:
    double seconds = 0;

protected:
    void Start() override { StartRoutine(Wait()); }

private:
    engine::Routine Wait() {
        co_await engine::WaitUnscaledSeconds(seconds);
        engine::Engine::Get().application().Quit();
    }
};

class WindowHostTest : public ::testing::Test {
protected:
    // The metrics are set through a static function, not on the fixture's engine, so they are
    // cleared here to keep one test's choice from reaching the next.
    void TearDown() override { engine::ui::FontMetrics::Set(nullptr); }
    FrameHook& Hook() { return engine::GameObject::Create("Hook").AddComponent<FrameHook>(); }

    engine::Engine engine;
};

TEST_F(WindowHostTest, RunsFramesInRealTimeUntilTheAppQuits) {
    FrameHook& hook = Hook();
    double seen = 0;
    hook.onFrame = [&](int frame) {
        seen += engine.time().unscaledDeltaTime;
        if (frame == 10) engine.application().Quit();
    };
    auto start = std::chrono::steady_clock::now();
    // The host is a temporary, so the time measured around this line includes its construction and
    // destruction; that is why wall time is checked only from below.
    EXPECT_EQ(hosts::WindowHost(engine).Run(), 0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(hook.frames, 10);
    // Nine waits of a 60th of a second at least (SDL_Delay rounds down to whole milliseconds).
    EXPECT_GE(wall, 9 * 0.016);
    // Ten frames have nine gaps, and 1/60 s rounds down to 16 ms, so the sum must reach 0.144 s.
    EXPECT_GE(seen, 9 * 0.016) << "the engine is told the real time between frames";
    EXPECT_EQ(engine.application().screenWidth(), 1080);
    EXPECT_EQ(engine.application().screenHeight(), 2400);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheRun) {
    FrameHook& hook = Hook();
    hook.onFrame = [](int frame) {
        if (frame == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    EXPECT_EQ(hosts::WindowHost(engine).Run(), 0);
    // The event queued during frame 2 must be handled before another Update, or the count would be
    // 3.
    EXPECT_EQ(hook.frames, 2);
}

TEST_F(WindowHostTest, InstallsFontMetricsTheSystemClipboardAndTheKeyboardWhileRunning) {
    FrameHook& hook = Hook();
    bool sdlMetrics = false;
    std::string pasted;
    std::vector<bool> textInput;  // at the start, with the keyboard asked for, and after it is let go
    hook.onFrame = [&](int) {
        sdlMetrics = dynamic_cast<hosts::SdlFontMetrics*>(&engine::ui::FontMetrics::Current()) != nullptr;
        engine.application().SetClipboard("INV/2024/0042");
        char* text = SDL_GetClipboardText();
        pasted = text;
        SDL_free(text);
        textInput.push_back(SDL_IsTextInputActive());
        engine.application().host().ShowKeyboard({100, 900, 500, 100});
        textInput.push_back(SDL_IsTextInputActive());
        engine.application().host().HideKeyboard();
        textInput.push_back(SDL_IsTextInputActive());
        engine.application().Quit();
    };
    hosts::WindowOptions options;
    options.width = 300;
    options.height = 300;
    options.screenWidth = 720;
    options.screenHeight = 1280;
    EXPECT_EQ(hosts::WindowHost(engine, options).Run(), 0);
    EXPECT_TRUE(sdlMetrics);
    EXPECT_EQ(pasted, "INV/2024/0042");
    EXPECT_EQ(textInput, (std::vector<bool>{false, true, false})) << "no keyboard without a field";
    EXPECT_EQ(engine.application().screenWidth(), 720);
    // Afterwards the engine is back on in-memory services, not on a stopped SDL.
    engine.application().SetClipboard("after");
    EXPECT_EQ(engine.application().GetClipboard(), "after");
}

// Nothing on screen changes: the host ticks only when the routine's deadline (or the cap that keeps scaled
// time whole) comes, instead of 60 times a second.
TEST_F(WindowHostTest, AnUnchangedWindowSleepsUntilItsRoutineIsDue) {
    FrameHook& hook = Hook();
    engine::GameObject::Create("Quit").AddComponent<QuitLater>().seconds = 1;
    EXPECT_EQ(hosts::WindowHost(engine).Run(), 0);
    EXPECT_LT(hook.frames, 30) << "a second of rest took a frame every 60th of a second";
}

// A network answer lands on another thread while the host sleeps with nothing due for a minute.
TEST_F(WindowHostTest, AWakeFromAnotherThreadRunsTheNextFrame) {
    engine.time().maximumDeltaTime = 120;
    engine::GameObject::Create("Quit").AddComponent<QuitLater>().seconds = 60;
    FrameHook& hook = Hook();
    std::atomic<bool> woken = false;
    std::thread network;
    hook.onFrame = [&](int frame) {
        if (frame == 1)
            network = std::thread([&] {
                woken = true;
                engine::Engine::WakeFromAnyThread();
            });
        if (woken) engine.application().Quit();
    };
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(hosts::WindowHost(engine).Run(), 0);
    network.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "slept through the wake-up";
}

}  // namespace
