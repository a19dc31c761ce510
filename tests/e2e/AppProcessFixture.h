#pragma once
// The real fieldsales binary as a child process in a private HOME and data directory, driven over the
// automation protocol's pipes as an outside test driver does.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace e2e_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace std::chrono_literals;
using testing_support::ChildProcess;

constexpr auto kAnswerTimeout = 20s;

class AppProcessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fieldsales-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (HasFailure() && child) {
            std::ifstream err(dir / "stderr.txt");
            std::cerr << "child stderr:\n" << std::string(std::istreambuf_iterator<char>(err), {}) << "\n";
        }
        child.reset();  // kills it if it still runs
        fs::remove_all(dir);
    }

    // A private HOME and data directory, so that no settings of the machine leak in.
    void Start(std::vector<std::string> arguments) {
        ChildProcess::Environment changes{{"HOME", (dir / "home").string()},
                                          {"XDG_CONFIG_HOME", ""},
                                          {"XDG_DATA_HOME", ""},
                                          {"SDL_VIDEODRIVER", "dummy"}};
        auto env = ChildProcess::CurrentEnvironment(changes);
        std::erase_if(env, [](const auto& entry) {
            return entry.first.starts_with("FIELDSALES_") && entry.first != "FIELDSALES_FONT_DIR";
        });
        // No test asks a tile server on the internet; a test may still name its own tiles with --map-tiles.
        env["FIELDSALES_MAP_TILES"] = "none";
        child =
            std::make_unique<ChildProcess>(FIELDSALES_BINARY, arguments, env, (dir / "stderr.txt").string());
        ASSERT_TRUE(child->started());
    }
    void StartAutomation(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--headless", "--automation", "--data-dir",
                                           (dir / "data").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        Start(arguments);
    }

    // Sends one line and reads its answer; a missing answer fails the test (and returns null).
    Json Send(const std::string& line) {
        if (!child->WriteLine(line)) {
            ADD_FAILURE() << "cannot write to the child: " << line;
            return nullptr;
        }
        auto answer = child->ReadLine(kAnswerTimeout);
        if (!answer) {
            ADD_FAILURE() << (child->timedOut() ? "no answer in time to "
                                                : "stdout ended before the answer to ")
                          << line;
            return nullptr;
        }
        Json parsed = Json::parse(*answer, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            ADD_FAILURE() << "not a protocol answer: " << *answer;
        return parsed;
    }
    Json Ok(const Json& request) {
        Json answer = Send(request.dump());
        EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
        EXPECT_EQ(answer.value("id", Json()), request.value("id", Json()));
        return answer.is_object() ? answer.value("result", Json()) : Json();
    }

    Json Command(Json request) {
        request["id"] = ++lastId;
        return Ok(request);
    }
    // Waits in real time for `condition`, failing the test when it does not come (within the limit for one
    // answer).
    void WaitFor(const Json& condition, double seconds = 15) {
        Command({{"cmd", "wait"}, {"until", condition}, {"timeout", seconds}});
    }
    // Waits for `condition` without failing the test; true when it held.
    bool Holds(const Json& condition, double seconds) {
        Json answer =
            Send(Json{{"id", ++lastId}, {"cmd", "wait"}, {"until", condition}, {"timeout", seconds}}.dump());
        return answer.is_object() && answer.value("ok", false);
    }
    // The loading overlay shrinks away half a second after the last request, and a popup slides in: a finger
    // waits for them.
    void Settle() { Command({{"cmd", "advance"}, {"seconds", 1}}); }
    void Tap(const char* selector, const std::string& value) { Command({{"cmd", "tap"}, {selector, value}}); }
    // From the sign-in screen to home, with the menu up.
    void SignIn(const std::string& user) {
        WaitFor({{"scene", "SignIn"}}, 30);
        Settle();
        Command({{"cmd", "type"}, {"name", "UsernameIF"}, {"text", user}});
        Command({{"cmd", "type"}, {"name", "PasswordIF"}, {"text", "demo1234"}});
        Tap("name", "SignInBtn");
        WaitFor({{"scene", "MenuHome"}}, 30);
        WaitFor({{"active", "MenuOrdersBtn"}}, 5);
        Settle();
    }

    fs::path dir;
    std::unique_ptr<ChildProcess> child;
    int lastId = 0;
};

}  // namespace e2e_test
