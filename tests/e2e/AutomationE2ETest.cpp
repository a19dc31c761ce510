// Starts the real fieldsales binary headless with the automation protocol and drives its screens over pipes,
// as an outside test driver does.

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "fixtures/AppProcessFixture.h"
#include "platform/camera/LoadTexture.h"

namespace {

using namespace e2e_test;

class AutomationE2ETest : public AppProcessFixture {
protected:
    // The app on `scene`, its back-end a loopback port that nothing listens on: a request fails at once.
    void StartOn(const std::string& scene, std::vector<std::string> extra = {}) {
        fs::create_directories(dir / "config");
        std::ofstream(dir / "config/app.toml") << "base_url = \"http://127.0.0.1:1/\"\n";
        extra.insert(extra.begin(), {"--config", (dir / "config/app.toml").string(), "--scene", scene});
        StartAutomation(extra);
    }
};

TEST_F(AutomationE2ETest, DrivesTheSignInScreenOverPipes) {
    StartOn("SignIn");
    EXPECT_EQ(Ok({{"id", 1}, {"cmd", "scene"}}), "SignIn");
    EXPECT_EQ(Ok({{"id", 2}, {"cmd", "find"}, {"label", "Masuk"}})["path"], "Canvas/Form/SignInBtn");

    Json typed = Ok({{"id", 3}, {"cmd", "type"}, {"name", "UsernameIF"}, {"text", "sales1"}});
    EXPECT_EQ(typed["text"], "sales1");
    EXPECT_EQ(Ok({{"id", 4}, {"cmd", "text"}, {"path", "Canvas/Form/UsernameIF/Text"}}), "sales1");
    Ok({{"id", 5}, {"cmd", "type"}, {"name", "PasswordIF"}, {"text", "rahasia"}});
    EXPECT_EQ(Ok({{"id", 6}, {"cmd", "text"}, {"path", "Canvas/Form/PasswordIF/Text"}}), "*******")
        << "the password shows masked";

    // The tap sends the sign-in; the refused connection comes back as the sign-in's popup.
    Json tapped = Ok({{"id", 7}, {"cmd", "tap"}, {"label", "Masuk"}});
    EXPECT_EQ(tapped["handler"], "Canvas/Form/SignInBtn");
    Ok({{"id", 8}, {"cmd", "wait"}, {"until", {{"popup", true}}}, {"timeout", 15}});
    Json popup = Ok({{"id", 9}, {"cmd", "popup"}});
    EXPECT_EQ(popup["title"], "Connection Error");
    EXPECT_EQ(popup["buttons"], Json::array({"Tutup", "Coba Lagi"}));
    // "Tutup" brings the sign-in screen back with empty fields.
    Ok({{"id", 10}, {"cmd", "advance"}, {"seconds", 1}});
    Ok({{"id", 11}, {"cmd", "tap"}, {"label", "Tutup"}});
    Ok({{"id", 12}, {"cmd", "advance"}, {"frames", 3}});
    EXPECT_EQ(Ok({{"id", 13}, {"cmd", "text"}, {"path", "Canvas/Form/UsernameIF/Text"}}), "");

    Json bad = Send("this is not json");
    EXPECT_EQ(bad["ok"], false);
    EXPECT_TRUE(bad["id"].is_null());
    EXPECT_FALSE(bad.value("error", "").empty());
    // The session goes on after a bad line.
    EXPECT_EQ(Ok({{"id", 14}, {"cmd", "scene"}}), "SignIn");

    Ok({{"id", 15}, {"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
    EXPECT_EQ(child->ReadLine(1s), std::nullopt) << "stdout carries nothing but answers";
}

TEST_F(AutomationE2ETest, ScreenshotIsAPngOfTheSignInScreen) {
    StartOn("SignIn");
    std::string file = (dir / "signin.png").string();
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
    // The red band at the top (above the product name), the white page below it, the grey user-name field
    // right of its hint, the red button beside its label, and the white page at the bottom corner.
    EXPECT_EQ(pixel(540, 10), (std::array<int, 3>{215, 17, 6}));
    EXPECT_EQ(pixel(540, 820), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(900, 970), (std::array<int, 3>{240, 240, 242}));
    EXPECT_EQ(pixel(900, 1340), (std::array<int, 3>{215, 17, 6}));
    EXPECT_EQ(pixel(5, 2395), (std::array<int, 3>{255, 255, 255}));
    Ok({{"id", 2}, {"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

TEST_F(AutomationE2ETest, AppQuitAndEndOfInputEndTheRunCleanly) {
    // The back key on the maintenance screen asks before the app quits.
    StartOn("MenuMaintenance");
    Ok({{"id", 1}, {"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(Ok({{"id", 2}, {"cmd", "back"}})["scene"], "MenuMaintenance");
    Ok({{"id", 3}, {"cmd", "advance"}, {"seconds", 0.5}});
    Json popup = Ok({{"id", 4}, {"cmd", "popup"}});
    EXPECT_EQ(popup["shown"], true);
    EXPECT_EQ(popup["title"], "Keluar dari Aplikasi");
    EXPECT_EQ(popup["buttons"], Json::array({"Keluar", "Batal"}));
    Json confirmed = Ok({{"id", 5}, {"cmd", "tap"}, {"label", "Keluar"}});
    EXPECT_TRUE(confirmed.value("path", "").starts_with("CanvasPopup/")) << confirmed.dump();
    EXPECT_EQ(child->WaitForExit(10s), 0);

    StartOn("SignIn");
    EXPECT_EQ(Ok({{"id", 1}, {"cmd", "scene"}}), "SignIn");
    child->CloseInput();
    EXPECT_EQ(child->WaitForExit(10s), 0);
}

TEST_F(AutomationE2ETest, RealClockRunsFramesBetweenRequests) {
    StartOn("SignIn", {"--clock", "real"});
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
