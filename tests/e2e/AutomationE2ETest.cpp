// Starts the real fieldsales binary headless with the automation protocol and drives the demo screen over
// pipes, as an outside test driver does.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/ChildProcess.h"
#include "hosts/sdl/LoadTexture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace std::chrono_literals;
using testing_support::ChildProcess;

constexpr auto kAnswerTimeout = 20s;

class AutomationE2ETest : public ::testing::Test {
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

    fs::path dir;
    std::unique_ptr<ChildProcess> child;
};

TEST_F(AutomationE2ETest, DrivesTheDemoScreenOverPipes) {
    StartAutomation();
    EXPECT_EQ(Ok({{"id", 1}, {"cmd", "scene"}}), "Demo");
    EXPECT_EQ(Ok({{"id", 2}, {"cmd", "find"}, {"label", "Tambah"}})["path"], "Canvas/Form/Buttons/Tambah");

    Json typed = Ok({{"id", 3}, {"cmd", "type"}, {"name", "Input"}, {"text", "Toko Baru"}});
    EXPECT_EQ(typed["text"], "Toko Baru");
    Ok({{"id", 4}, {"cmd", "tap"}, {"label", "Tambah"}});
    Json advanced = Ok({{"id", 5}, {"cmd", "advance"}, {"frames", 3}});
    EXPECT_EQ(advanced["frames"], 3);
    // The new card joined the list and the field was emptied for the next one.
    Json card = Ok({{"id", 6}, {"cmd", "find"}, {"text", "Toko Baru"}});
    EXPECT_EQ(card["path"], "Canvas/Scroll/Content/Card 21/Title");
    EXPECT_EQ(Ok({{"id", 7}, {"cmd", "text"}, {"path", "Canvas/Form/Input"}}), "");

    // The dropdown opens its list over everything; choosing an option shows in the header.
    Ok({{"id", 8}, {"cmd", "tap"}, {"path", "Canvas/Form/Options/Dropdown"}});
    Ok({{"id", 9}, {"cmd", "tap"}, {"text", "Dikirim"}});
    EXPECT_EQ(Ok({{"id", 10}, {"cmd", "text"}, {"path", "Canvas/Header/Status"}}), "Dikirim");
    // The toggle hides the thumbnails.
    Ok({{"id", 11}, {"cmd", "tap"}, {"text", "Gambar"}});
    EXPECT_EQ(Ok({{"id", 12}, {"cmd", "find"}, {"path", "Canvas/Scroll/Content/Card 01/Thumb"}})["active"],
              false);

    Json bad = Send("this is not json");
    EXPECT_EQ(bad["ok"], false);
    EXPECT_TRUE(bad["id"].is_null());
    EXPECT_FALSE(bad.value("error", "").empty());
    // The session goes on after a bad line.
    EXPECT_EQ(Ok({{"id", 13}, {"cmd", "scene"}}), "Demo");

    Ok({{"id", 14}, {"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
    EXPECT_EQ(child->ReadLine(1s), std::nullopt) << "stdout carries nothing but answers";
}

TEST_F(AutomationE2ETest, ScreenshotIsAPngOfTheDemo) {
    StartAutomation();
    std::string file = (dir / "demo.png").string();
    Json shot = Ok({{"id", 1}, {"cmd", "screenshot"}, {"file", file}});
    EXPECT_EQ(shot["file"], file);
    EXPECT_EQ(shot["width"], 1080);
    EXPECT_EQ(shot["height"], 2400);

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto decoded = hosts::LoadTexture(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const auto& image = *decoded.value();
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 2400);
    auto pixel = [&](int x, int yFromTop) {
        const uint8_t* p = &image.rgba[static_cast<size_t>((yFromTop * image.width + x) * 4)];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The red header bar at the top (above the title's text), the white form below it, the grey list at the
    // bottom edge between cards' margins.
    EXPECT_EQ(pixel(540, 10), (std::array<int, 3>{215, 17, 6}));
    EXPECT_EQ(pixel(540, 205), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(5, 2395), (std::array<int, 3>{240, 240, 242}));
    Ok({{"id", 2}, {"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

TEST_F(AutomationE2ETest, AppQuitAndEndOfInputEndTheRunCleanly) {
    StartAutomation();
    Json tapped = Ok({{"id", 1}, {"cmd", "tap"}, {"label", "Keluar"}});
    EXPECT_EQ(tapped["handler"], "Canvas/Form/Buttons/Keluar");
    Ok({{"id", 2}, {"cmd", "advance"}, {"seconds", 0.5}});
    Json popup = Ok({{"id", 3}, {"cmd", "popup"}});
    EXPECT_EQ(popup["shown"], true);
    EXPECT_EQ(popup["title"], "Keluar dari Aplikasi");
    EXPECT_EQ(popup["buttons"], Json::array({"Keluar"}));
    // The popup draws over the screen, so its own "Keluar" is the one found and tapped.
    Json confirmed = Ok({{"id", 4}, {"cmd", "tap"}, {"label", "Keluar"}});
    EXPECT_NE(confirmed["path"], "Canvas/Form/Buttons/Keluar");
    EXPECT_EQ(child->WaitForExit(10s), 0);

    StartAutomation();
    EXPECT_EQ(Ok({{"id", 1}, {"cmd", "scene"}}), "Demo");
    child->CloseInput();
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

TEST_F(AutomationE2ETest, RealClockRunsFramesBetweenRequests) {
    StartAutomation({"--clock", "real"});
    double before = Ok({{"id", 1}, {"cmd", "advance"}, {"frames", 0}})["time"];
    std::this_thread::sleep_for(300ms);
    double after = Ok({{"id", 2}, {"cmd", "advance"}, {"frames", 0}})["time"];
    EXPECT_GT(after - before, 0.2);
    EXPECT_LT(after - before, 10.0);  // real time, not a burst of virtual frames
    Ok({{"id", 3}, {"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

TEST_F(AutomationE2ETest, HeadlessWithoutAutomationRunsUntilTerminated) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Start({"--headless", "--data-dir", (dir / "data").string()});
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(child->Running());
        child->Signal(signal);
        EXPECT_EQ(child->WaitForExit(10s), 0);
    }
}

TEST_F(AutomationE2ETest, BadSettingsStopWithAMessage) {
    Start({"--headless", "--window-size", "abc", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(child->WaitForExit(10s), 2);
    std::ifstream err(dir / "stderr.txt");
    std::string text{std::istreambuf_iterator<char>(err), {}};
    EXPECT_NE(text.find("window_size 'abc'"), std::string::npos) << text;
}

}  // namespace
