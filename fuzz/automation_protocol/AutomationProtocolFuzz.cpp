// Request lines of the headless automation protocol, run against a small test screen on the virtual clock.
// The input is up to 16 lines; the screen is loaded afresh for each input so that a reproducer replays.
// Properties: every line gets exactly one answer line that is a JSON object with "id" and "ok", carrying the
// request's id when it could be read; a failing command fails with its own message, never with an
// unexpected exception (which the dispatcher would log as "automation ... failed").
//
// Not sent on: requests that would write files (screenshot), end the session (quit) or run more than a few
// seconds of frames (advance and wait beyond 5 s); they still go through the request parser.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/AutomationScene.h"
#include "fixtures/FakeWallClock.h"
#include "hosts/headless/Automation.h"
#include "hosts/headless/Protocol.h"

namespace {

using hosts::Json;

constexpr size_t kMaxLines = 16;
constexpr double kLongest = 5;

struct Session {
    engine::Engine engine;
    testing_support::FakeWallClock clock;
    hosts::FrameRunner runner{engine, hosts::ClockMode::Virtual, {540, 1200}, clock};
    hosts::Automation automation{runner};
};

Session* gSession = nullptr;

bool TooLong(const Json& arguments, const char* key, double limit) {
    auto it = arguments.find(key);
    return it != arguments.end() && it->is_number() && !(it->get<double>() <= limit);
}

// Whether the request is one the target runs; see the file comment.
bool Runnable(const hosts::Request& request) {
    if (request.cmd == "screenshot" || request.cmd == "quit") return false;
    if (request.cmd == "advance")
        return !TooLong(request.arguments, "frames", kLongest * 60) &&
               !TooLong(request.arguments, "seconds", kLongest);
    if (request.cmd == "wait") return !TooLong(request.arguments, "timeout", kLongest);
    return true;
}

bool UnexpectedFailureLogged() {
    for (const engine::LogLine& line : engine::Log::Recent(20))
        if (line.level == engine::LogLevel::Error && line.text.starts_with("automation ")) return true;
    return false;
}

}  // namespace

FUZZ_SET_UP() {
    testing_support::AutomationScene::Register();
    gSession = new Session();
    engine::ui::InstallUi(gSession->engine);
}

FUZZ_INPUT(input) {
    testing_support::AutomationScene::Reset();
    FUZZ_CHECK(gSession->engine.scenes().LoadScene("AutomationTest"));
    gSession->runner.Frame();
    gSession->runner.Frame();
    for (size_t n = 0; n < kMaxLines && !input.empty(); ++n) {
        size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);

        Json id;
        auto request = hosts::ParseRequest(line, id);
        if (request && !Runnable(request.value())) continue;
        engine::Log::ClearRecent();
        std::string answer = gSession->automation.Handle(line);
        FUZZ_CHECK(answer.find('\n') == std::string::npos);
        Json parsed = Json::parse(answer, nullptr, false);
        FUZZ_CHECK(parsed.is_object() && parsed.contains("id") && parsed.contains("ok"));
        FUZZ_CHECK(parsed["ok"].is_boolean());
        if (request) FUZZ_CHECK(parsed["id"] == request.value().id || request.value().id.is_string());
        if (parsed["ok"] == false) FUZZ_CHECK(parsed["error"].is_string());
        FUZZ_CHECK(!UnexpectedFailureLogged());
    }
}
