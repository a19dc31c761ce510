// scene, advance, wait, back, log, quit.

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Log.h"
#include "hosts/headless/Automation.h"
#include "hosts/headless/Commands.h"
#include "hosts/headless/Interrupt.h"
#include "hosts/headless/ObjectQuery.h"

namespace hosts {
namespace {

constexpr int64_t kMaxFrames = 1'000'000;
// In seconds of real time: Wait measures against the WallClock, not against engine time.
constexpr double kMaxWait = 3600;
constexpr double kDefaultWait = 10;

Json Clock(Automation& automation, int64_t frames) {
    return Json{{"frames", frames}, {"time", automation.engine().time().unscaledTime}};
}

// Both forms are reduced to a frame count before anything runs, so a request out of range moves no
// time at all. In real mode the count comes from the target frame rate, but each frame passes the
// time it really took, so the engine time gained can differ from the seconds asked for.
Json Advance(Automation& automation, const Arguments& arguments) {
    std::string key = arguments.OneOf({"seconds", "frames"});
    FrameRunner& frames = automation.frames();
    int64_t count = 0;
    if (key == "frames") {
        count = arguments.Integer("frames");
        if (count < 0 || count > kMaxFrames)
            arguments.Fail("frames must be between 0 and " + std::to_string(kMaxFrames));
    } else {
        double seconds = arguments.Number("seconds");
        // The max keeps the rate at 1 or more, so a target frame rate of zero or below cannot lead
        // to a division by zero.
        double rate = frames.mode() == ClockMode::Virtual
                          ? 1 / FrameRunner::kVirtualFrame
                          : std::max(1, automation.engine().time().targetFrameRate);
        // At 60 frames a second the limit is floor(1000000 / 60) = 16666 s, which is 999960 frames
        // and so stays within kMaxFrames.
        double limit = std::floor(kMaxFrames / rate);
        if (seconds < 0 || seconds > limit)
            arguments.Fail("seconds must be between 0 and " + std::to_string(static_cast<int64_t>(limit)));
        // A hair below a whole frame count is that count, so 0.5 s is 30 frames and not 31.
        count = static_cast<int64_t>(std::ceil(seconds * rate - 1e-6));
    }
    int64_t run = 0;
    // A quit or a signal ends the run early. The answer is still a success, and its frame count
    // tells the driver how many of the frames were run.
    while (run < count && !automation.quitRequested() && !InterruptRequested()) {
        frames.Frame();
        ++run;
    }
    return Clock(automation, run);
}

// Something Wait can test again after each frame, along with the words for its error messages.
struct Condition {
    std::function<bool()> holds;
    std::string description;             // "scene 'Home'"
    std::function<std::string()> state;  // what is there instead, for the time-out message
};

// The lambdas are called after this function has returned, so they hold the name or text by value;
// only the engine and the automation, which outlive the command, are held by reference.
Condition ReadCondition(Automation& automation, const Arguments& arguments) {
    const Json& until = arguments.Object("until");
    // Reading the nested object through its own Arguments gives it the same checks as a top-level
    // request, and its errors start with "wait: until".
    Arguments inner("wait: until", until);
    inner.Only({"scene", "popup", "text", "active"});
    std::string key = inner.OneOf({"scene", "popup", "text", "active"});
    engine::Engine& engine = automation.engine();
    if (key == "scene") {
        std::string name = inner.Text("scene");
        return {[&engine, name] { return engine.scenes().activeSceneName() == name; }, "scene '" + name + "'",
                [&engine] { return "the scene is '" + engine.scenes().activeSceneName() + "'"; }};
    }
    if (key == "popup") {
        bool shown = inner.Bool("popup");
        // Compares with the wanted value, so {"popup": false} waits for the popup to close.
        return {[&automation, shown] { return automation.popup().shown == shown; },
                shown ? "a popup" : "no popup", [] { return std::string(); }};
    }
    if (key == "text") {
        std::string text = inner.Text("text");
        return {[&engine, text] { return FindByShownText(engine, text) != nullptr; },
                "the text '" + text + "'", [] { return std::string(); }};
    }
    // OneOf has returned one of the four keys and three are handled above, so only "active" is
    // left.
    std::string name = inner.Text("active");
    return {[&engine, name] { return FindByName(engine, name) != nullptr; },
            "an active object named '" + name + "'", [] { return std::string(); }};
}

// Tests the condition, then runs a paced frame, until the condition holds. It is tested before the
// first frame, so one that already holds answers with 0 frames, and a timeout of 0 is a single
// test without waiting. The time-out is looked at between frames only, so the real wait can run
// over by about a frame.
Json Wait(Automation& automation, const Arguments& arguments) {
    Condition condition = ReadCondition(automation, arguments);
    double timeout = arguments.OptionalNumber("timeout").value_or(kDefaultWait);
    if (timeout < 0 || timeout > kMaxWait) arguments.Fail("timeout must be between 0 and 3600 seconds");
    WallClock& clock = automation.frames().clock();
    auto start = clock.Now();
    auto elapsed = [&] { return std::chrono::duration<double>(clock.Now() - start).count(); };
    int64_t run = 0;
    while (!condition.holds()) {
        // Comes after the test of the condition, so a frame that both meets it and quits the app
        // still counts as a success.
        if (automation.quitRequested()) Refuse("the app quit while waiting for " + condition.description);
        if (InterruptRequested()) Refuse("interrupted while waiting for " + condition.description);
        if (elapsed() >= timeout) {
            std::string state = condition.state();
            char seconds[32];
            // %g drops trailing zeros, so the message says "10 s" or "0.5 s" where std::to_string
            // would give "10.000000".
            std::snprintf(seconds, sizeof seconds, "%g", timeout);
            Refuse("timed out after " + std::string(seconds) + " s waiting for " + condition.description +
                   (state.empty() ? "" : " (" + state + ")"));
        }
        automation.frames().PacedFrame();
        ++run;
    }
    Json result = Clock(automation, run);
    result["waited"] = elapsed();
    return result;
}

// The key is pressed for exactly one frame, and the answer names the scene active right after it.
// A change that takes more frames has to be awaited with wait.
Json Back(Automation& automation) {
    engine::FrameInput input;
    input.keysPressed.push_back(engine::Key::Back);
    automation.frames().Frame(std::move(input));
    return Json{{"scene", automation.engine().scenes().activeSceneName()}};
}

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug:
            return "debug";
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the listed levels; the switch has no default.
    return "debug";
}

Json Log(const Arguments& arguments) {
    int64_t count = arguments.OptionalInteger("count").value_or(100);
    // The range check has to come before the cast to size_t below, where -1 would turn into a huge
    // count.
    if (count < 0 || count > 1000) arguments.Fail("count must be between 0 and 1000");
    Json lines = Json::array();
    for (auto& line : engine::Log::Recent(static_cast<size_t>(count)))
        lines.push_back({{"level", LevelName(line.level)}, {"text", line.text}});
    return lines;
}

}  // namespace

void RegisterCoreCommands(Automation& automation) {
    // The handlers are stored in the object this points to, and Automation cannot be copied, so
    // the pointer stays valid for as long as they can be called through it.
    Automation* a = &automation;
    automation.Register("scene", {},
                        [a](const Arguments&) { return Json(a->engine().scenes().activeSceneName()); });
    automation.Register("advance", {"seconds", "frames"},
                        [a](const Arguments& args) { return Advance(*a, args); });
    automation.Register("wait", {"until", "timeout"}, [a](const Arguments& args) { return Wait(*a, args); });
    automation.Register("back", {}, [a](const Arguments&) { return Back(*a); });
    automation.Register("log", {"count"}, [](const Arguments& args) { return Log(args); });
    automation.Register("quit", {}, [a](const Arguments&) {
        // Only sets a flag: the handler returns normally, so the answer can still be sent before
        // the host's loop looks at the flag.
        a->RequestQuit();
        return Json(nullptr);
    });
}

}  // namespace hosts
