/*
 * Runs the splash scene against the suite's server and checks where start-up ends: sign-in, home
 * or the maintenance notice. Each test prepares its state first (stored credentials, preferences,
 * server switches or address), then calls Start and ticks frames until the expected scene is
 * reached. The notice tests also read the type and texts that start-up left in DataMenu.
 */
#include <gtest/gtest.h>

#include "account/Account.h"
#include "engine/Engine.h"
#include "shell/DataMenu.h"
#include "support/AppFixture.h"
#include "support/PopupDriver.h"

using namespace korvane::main;
using testing_support::ShownPopup;

namespace {

class StartupTest : public testing_support::AppFixture {
protected:
    // The tick after LoadScene lets the requested scene take effect before a test looks at it.
    void Start() {
        ASSERT_TRUE(engine->scenes().LoadScene("SplashScreen"));
        Frames();
    }
};

TEST_F(StartupTest, AVisitorWithoutCredentialsGoesToSignInAfterTheFade) {
    Start();
    // With the one frame in Start this makes 81 frames, or 1.35 s of app time, just short of the
    // 1.5 s fade.
    Frames(80);
    EXPECT_EQ(Scene::CurrentSceneName(), "SplashScreen") << "the fade takes 1.5 s";
    ASSERT_TRUE(ReachScene("SignIn"));
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_TRUE(quil::scene::SceneStack::GetList().empty());
}

TEST_F(StartupTest, StoredCredentialsSignInAutomatically) {
    Account::SetUsername("sales1");
    Account::SetPassword("demo1234");
    Start();
    ASSERT_TRUE(ReachScene("MenuHome"));
    EXPECT_EQ(Account::Type(), AccountType::Sales);
    EXPECT_TRUE(quil::scene::SceneStack::GetList().empty());
}

// The name matches the automatic sign-in test but the password does not, so the server refuses it.
// The failure popup is closed by its button before the sign-in screen is awaited.
TEST_F(StartupTest, StaleCredentialsFailToTheSignInScreen) {
    Account::SetUsername("sales1");
    Account::SetPassword("changed");
    Start();
    ASSERT_TRUE(FramesUntil([] { return ShownPopup().title == "Sign in Failed"; }));
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    ASSERT_TRUE(ReachScene("SignIn"));
}

TEST_F(StartupTest, AnEpochLeftOverIsResetBeforeTheFirstRequest) {
    // An epoch of 30 is planted in the preferences as if an earlier run had left it; start-up must
    // still reach sign-in with no popup showing.
    engine->preferences().SetFloat("Quil.OnLoadProgress.Epoch", 30);
    Start();
    ASSERT_TRUE(ReachScene("SignIn"));
    EXPECT_FALSE(ShownPopup().shown);
}

TEST_F(StartupTest, MaintenanceOpensTheOfflineNotice) {
    // The switch is written before Start so that the first answers already reflect it; its line
    // comes back as the notice's message.
    Switch("maintenance", "Sedang ada pemeliharaan");
    Start();
    ASSERT_TRUE(ReachScene("MenuMaintenance"));
    EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuMaintenance);
    std::string product = engine->application().productName();
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.title"), product + " Offline");
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.message"), "Sedang ada pemeliharaan");
}

TEST_F(StartupTest, ANewerVersionOpensTheUpdateNotice) {
    // Compared as text, "1.0.10" would sort before "1.0.9", so this pair needs a numeric
    // comparison to count as an update.
    engine->application().info.version = "1.0.9";
    Switch("latest_version", "1.0.10");
    Start();
    ASSERT_TRUE(ReachScene("MenuMaintenance"));
    EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuUpdateApp);
    std::string product = engine->application().productName();
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.title"), "Pembaruan " + product);
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.message"),
              "Versi terbaru telah hadir\n\nSilahkan perbarui untuk tetap dapat menggunakan " + product);
    EXPECT_EQ(engine->preferences().GetString("AppVersion"), "1.0.9");
    EXPECT_EQ(engine->preferences().GetString("LatestAppVersion"), "1.0.10");
}

TEST_F(StartupTest, AnUnreachableServerIsTreatedAsMaintenance) {
    // Replaces the address configured in SetUp, so it must come before Start. The message is only
    // checked for being present, not for its wording.
    Server::Configure({"https://127.0.0.1:9", server_->Credential()});
    Start();
    ASSERT_TRUE(ReachScene("MenuMaintenance"));
    EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuMaintenance);
    EXPECT_FALSE(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.message").empty());
}

}  // namespace
