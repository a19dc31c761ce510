/*
 * Runs the splash screen against a real back-end and checks where the app ends up: sign-in, home,
 * or the notice scene. Each test first arranges stored credentials, server switch files or a
 * cut-off address, then calls Start, then ticks frames until a named scene or popup appears. The
 * arrangement has to come first, because startup acts on it as soon as frames run. Retry tests
 * change the back-end midway and go through the splash again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "fixtures/AppFixture.h"
#include "fixtures/PopupDriver.h"
#include "shell/DataMenu.h"
#include "shell/startup/MaintenanceCheck.h"
#include "shell/startup/OfflineMode.h"

using namespace korvane::main;
using testing_support::ShownPopup;

namespace {

class StartupTest : public testing_support::AppFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it; the test then fails at
    // its next wait. The single frame lets the requested scene take effect.
    void Start() {
        ASSERT_TRUE(engine->scenes().LoadScene("SplashScreen"));
        Frames();
    }
    // What an earlier sign-in on this device left in the local store.
    static void StoreSignedInUser() {
        Account::SetUsername("sales1");
        Account::SetPassword("demo1234");
        Account::SetType(AccountType::Sales);
        Account::SetNamaWarga("Budi Santoso");
    }
    // Only the address changes: the server process keeps running with the same credential, so
    // RestoreTheBackEnd merely has to point the app back at it.
    void CutOffTheBackEnd() { Server::Configure({"https://127.0.0.1:9", server_->Credential()}); }
    void RestoreTheBackEnd() { Server::Configure({server_->baseUrl(), server_->Credential()}); }
    // Removes the file that Switch("maintenance", ...) wrote. TearDown removes the same path
    // again, which is harmless because removing a missing file is no error.
    void EndMaintenance() { std::filesystem::remove(server_->dataDirectory() + "/admin/maintenance"); }
    bool PressRetryOnTheNotice() {
        Frames(2);  // the notice sets its button up when it starts
        engine::GameObject* button = engine->FindByPath("Canvas/Panel/SubmitBtn");
        if (!button || !button->activeInHierarchy()) return false;
        button->GetComponent<engine::ui::Button>()->Click();
        return true;
    }
};

TEST_F(StartupTest, AVisitorWithoutCredentialsGoesToSignInAfterTheFade) {
    Start();
    // With the frame in Start this makes 81 frames of 1/60 s, or 1.35 s, just short of the 1.5 s
    // fade.
    Frames(80);
    EXPECT_EQ(Scene::CurrentSceneName(), "SplashScreen") << "the fade takes 1.5 s";
    ASSERT_TRUE(ReachScene("SignIn"));
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_TRUE(quil::scene::SceneStack::GetList().empty());
}

TEST_F(StartupTest, StoredCredentialsSignInAutomatically) {
    // No account type is stored here, so the Sales expected below has to come from the sign-in
    // itself.
    Account::SetUsername("sales1");
    Account::SetPassword("demo1234");
    Start();
    ASSERT_TRUE(ReachScene("MenuHome"));
    EXPECT_EQ(Account::Type(), AccountType::Sales);
    EXPECT_TRUE(quil::scene::SceneStack::GetList().empty());
}

TEST_F(StartupTest, StaleCredentialsFailToTheSignInScreen) {
    Account::SetUsername("sales1");
    Account::SetPassword("changed");
    Start();
    ASSERT_TRUE(FramesUntil([] { return ShownPopup().title == "Sign in Failed"; }));
    EXPECT_FALSE(OfflineMode::IsActive()) << "a refusal is an answer";
    // The popup is closed first; only then is the sign-in screen awaited.
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    ASSERT_TRUE(ReachScene("SignIn"));
}

TEST_F(StartupTest, AnEpochLeftOverIsResetBeforeTheFirstRequest) {
    engine->preferences().SetFloat("Quil.OnLoadProgress.Epoch", 30);
    Start();
    ASSERT_TRUE(ReachScene("SignIn"));
    EXPECT_FALSE(ShownPopup().shown);
}

TEST_F(StartupTest, MaintenanceOpensTheOfflineNotice) {
    Switch("maintenance", "Sedang ada pemeliharaan");
    Start();
    ASSERT_TRUE(ReachScene("MenuMaintenance"));
    // MenuMaintenance is the scene for both the maintenance and the update notice, so the scene
    // name alone doesn't tell them apart; MenuType does.
    EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuMaintenance);
    std::string product = engine->application().productName();
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.title"), product + " Offline");
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.message"), "Sedang ada pemeliharaan");
}

TEST_F(StartupTest, ANewerVersionOpensTheUpdateNotice) {
    // Compared as text, "1.0.10" would sort before "1.0.9", since '1' is less than '9'. The notice
    // appears only if the last components are compared as the numbers 10 and 9.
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

TEST_F(StartupTest, AnUnreachableServerIsTreatedAsMaintenanceForAVisitorWhoRetriesOnceItIsBack) {
    CutOffTheBackEnd();
    Start();
    ASSERT_TRUE(ReachScene("MenuMaintenance"));
    EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuMaintenance);
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.message"),
              MaintenanceCheck::kUnreachable);
    // Half a second of app time gives a late error popup the chance to show up on top of the
    // notice.
    Frames(30);
    EXPECT_FALSE(ShownPopup().shown) << "the notice says it all: " << ShownPopup().message;

    RestoreTheBackEnd();
    ASSERT_TRUE(PressRetryOnTheNotice());
    ASSERT_TRUE(ReachScene("SplashScreen", 1));
    ASSERT_TRUE(ReachScene("SignIn"));
}

TEST_F(StartupTest, RetryOnTheMaintenanceNoticeReachesHomeOnceMaintenanceIsOver) {
    StoreSignedInUser();
    Switch("maintenance", "Sedang ada pemeliharaan");
    Start();
    ASSERT_TRUE(ReachScene("MenuMaintenance"));
    ASSERT_TRUE(PressRetryOnTheNotice());
    // The splash has to be seen before waiting for the notice again. ReachScene tests its
    // condition before the first tick, so while the old notice is still the current scene the next
    // wait would succeed at once and prove nothing.
    ASSERT_TRUE(ReachScene("SplashScreen", 1));
    ASSERT_TRUE(ReachScene("MenuMaintenance")) << "still in maintenance";

    EndMaintenance();
    ASSERT_TRUE(PressRetryOnTheNotice());
    ASSERT_TRUE(ReachScene("MenuHome"));
    EXPECT_FALSE(OfflineMode::IsActive());
    EXPECT_EQ(engine->FindObjectsOfType<UWRHandler>().size(), 1u) << "the splash brings no second runner";
}

TEST_F(StartupTest, AStoredUserStartsOfflineWithoutTheBackEndAndMeetsItsNoticeWhenItIsBack) {
    StoreSignedInUser();
    CutOffTheBackEnd();
    Start();
    ASSERT_TRUE(ReachScene("MenuHome"));
    EXPECT_TRUE(OfflineMode::IsActive());
    // The back-end can't be reached, so this type is the one StoreSignedInUser left behind.
    EXPECT_EQ(Account::Type(), AccountType::Sales);
    Frames(30);
    EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title;

    RestoreTheBackEnd();
    // No frame is ticked between restoring the address and writing the switch, so the app doesn't
    // get a spell of normal service in between.
    Switch("maintenance", "Sedang ada pemeliharaan");
    // Nothing is pressed here: the app has to leave home for the notice by itself, within 10 s of
    // app time or 600 frames.
    ASSERT_TRUE(ReachScene("MenuMaintenance", 10));
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.message"), "Sedang ada pemeliharaan");
    EXPECT_FALSE(OfflineMode::IsActive());
}

}  // namespace
