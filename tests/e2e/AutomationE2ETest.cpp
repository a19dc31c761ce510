// Starts the real fieldsales binary headless with the automation protocol and drives the demo screen over
// pipes, as an outside test driver does.

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "AppProcessFixture.h"
#include "platform/camera/LoadTexture.h"

namespace {

using namespace e2e_test;

class AutomationE2ETest : public AppProcessFixture {
protected:
    void StartDemo(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--scene", "Demo"});
        StartAutomation(extra);
    }
};

TEST_F(AutomationE2ETest, DrivesTheDemoScreenOverPipes) {
    StartDemo();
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
    StartDemo();
    std::string file = (dir / "demo.png").string();
    Json shot = Ok({{"id", 1}, {"cmd", "screenshot"}, {"file", file}});
    EXPECT_EQ(shot["file"], file);
    EXPECT_EQ(shot["width"], 1080);
    EXPECT_EQ(shot["height"], 2400);

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto decoded = platform::LoadTexture(bytes);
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
    StartDemo();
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

    StartDemo();
    EXPECT_EQ(Ok({{"id", 1}, {"cmd", "scene"}}), "Demo");
    child->CloseInput();
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

TEST_F(AutomationE2ETest, RealClockRunsFramesBetweenRequests) {
    StartDemo({"--clock", "real"});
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
        fs::remove(dir / "data" / "debug.log");
        Start({"--headless", "--data-dir", (dir / "data").string()});
        // The log is opened after the signal handlers are in place; a signal before them (a slow start on a
        // loaded machine) would kill the process as any other.
        for (int i = 0; i < 200 && !fs::exists(dir / "data" / "debug.log"); ++i)
            std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(100ms);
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

// The language chosen in the settings file reaches the screens of the real binary.
TEST_F(AutomationE2ETest, LanguageFromTheSettingsFileShowsTheScreensInIndonesian) {
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config/app.toml") << "language = \"id\"\n";
    StartAutomation({"--config", (dir / "config/app.toml").string(), "--scene", "MenuProfile"});
    Ok({{"id", 1}, {"cmd", "advance"}, {"frames", 2}});
    EXPECT_EQ(Ok({{"id", 2}, {"cmd", "find"}, {"text", "Perjanjian Pengguna"}})["path"],
              "Canvas/ParentList/Content/AgreementBtn/Text");
    EXPECT_EQ(Send(Json{{"id", 3}, {"cmd", "find"}, {"text", "User Agreement"}}.dump())["ok"], false);
    Ok({{"id", 4}, {"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

}  // namespace
