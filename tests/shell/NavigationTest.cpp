/*
 * Drives scene changes through a ticking engine and checks the current scene, the stack of saved
 * screens and the log. Scene::Next with saving puts the screen being left on SceneStack, and
 * Scene::Previous takes the top entry off. The stack and DataMenu are shared beyond a single
 * scene, so the fixture clears the stack before each test. Scene-change buttons are tested on the
 * same path, from the button's name to the stored title and the loaded scene.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "fixtures/StoreFixture.h"
#include "shell/ChangeScene.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"

using namespace korvane::main;
using quil::scene::SceneStack;

namespace {

class NavigationTest : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() {
        // The scenes are empty; only their names matter here. A scene left out of this list cannot
        // be loaded, which a test below relies on with MenuProfile.
        for (auto name :
             {"SplashScreen", "SignIn", "MenuHome", "MenuOrders", "MenuStocks", "MenuMaps", "Logout"})
            engine::SceneManager::Register(name, [] {});
    }
    void SetUp() override {
        StoreFixture::SetUp();
        SceneStack::Clear();
    }
    void Frame() { engine->Tick(1.0 / 60); }
    // Ticks once after the request, so that the scene change is done before a test looks at the
    // result.
    void Go(SceneEnum target, bool save) {
        Scene::Next(target, save);
        Frame();
    }
    std::string Current() { return Scene::CurrentSceneName(); }
};

TEST_F(NavigationTest, BackReturnsToTheLastSavedScreen) {
    Go(SceneEnum::MenuHome, false);
    Go(SceneEnum::MenuOrders, true);
    Go(SceneEnum::MenuStocks, false);
    // Only the second step saved, and it saved the screen it left, MenuHome, not its target
    // MenuOrders. MenuOrders was left without saving, so going back skips it.
    EXPECT_EQ(SceneStack::GetList(), (std::vector<std::string>{"MenuHome"}));
    Scene::Previous(SceneEnum::None);
    Frame();
    EXPECT_EQ(Current(), "MenuHome");
    EXPECT_TRUE(SceneStack::GetList().empty());
}

TEST_F(NavigationTest, LogoutWithSaveClearsTheStackAndOpensSignIn) {
    Go(SceneEnum::MenuOrders, true);
    Go(SceneEnum::MenuHome, true);
    Go(SceneEnum::Logout, true);
    EXPECT_EQ(Current(), "SignIn");
    // Before the logout the top entry was MenuOrders, pushed on the way to MenuHome. Logout drops
    // the older entries, yet the screen just left, MenuHome, is on the stack afterwards.
    EXPECT_EQ(SceneStack::GetList(), (std::vector<std::string>{"MenuHome"}));
    Go(SceneEnum::Logout, false);
    EXPECT_EQ(Current(), "Logout") << "without saving, the scene named Logout is loaded";
}

// The push comes before the target is checked, so a refused None still leaves MenuHome on the
// stack while the screen stays.
TEST_F(NavigationTest, NoneIsRefusedAfterThePush) {
    Go(SceneEnum::MenuHome, false);
    Go(SceneEnum::None, true);
    EXPECT_EQ(Current(), "MenuHome");
    EXPECT_EQ(SceneStack::PeekLatest(), "MenuHome");
    EXPECT_TRUE(engine::Log::Contains("Target scene type is None!"));
}

TEST_F(NavigationTest, AScreenThatCannotLoadIsRecordedAndTheUserStays) {
    Go(SceneEnum::MenuHome, false);
    // MenuProfile is a valid enum member but was never registered as a scene, so the load fails
    // and the log names the screen the user was on.
    Go(SceneEnum::MenuProfile, false);
    EXPECT_EQ(Current(), "MenuHome");
    EXPECT_TRUE(engine::Log::Contains("MenuHome/Quil.Scene |"));
    EXPECT_TRUE(engine::Log::Contains("url:\"Quil.Scene.Next\""));
}

// One way of going back where no earlier screen may be shown: the screen left, whether an entry is
// on the stack, the account, and whether the application should quit.
struct RootCase {
    SceneEnum from;
    bool pushFirst;
    AccountType account;
    bool quits;
};

class PreviousAtTheRootTest : public NavigationTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(PreviousAtTheRootTest, QuitsWhenSignedInAndShowsSignInToAGuest) {
    const RootCase& c = GetParam();
    Account::SetType(c.account);
    // Pushed directly, so that an entry is there although the next step does not save.
    if (c.pushFirst) SceneStack::SetLatest("MenuOrders");
    Go(c.from, false);
    Scene::Previous(SceneEnum::None);
    Frame();
    EXPECT_EQ(engine->application().quitRequested(), c.quits);
    // When quitting, the scene does not change; a guest lands on SignIn instead.
    EXPECT_EQ(Current(), c.quits ? std::string(ToString(c.from)) : "SignIn");
    EXPECT_TRUE(SceneStack::GetList().empty()) << "the top entry is used up in every case";
}

// MenuOrders is a root only because its stack is empty. MenuHome, SplashScreen and SignIn are
// roots even with MenuOrders on the stack: that entry is removed but not opened.
INSTANTIATE_TEST_SUITE_P(Cases, PreviousAtTheRootTest,
                         ::testing::Values(RootCase{SceneEnum::MenuOrders, false, AccountType::Sales, true},
                                           RootCase{SceneEnum::MenuOrders, false, AccountType::Guest, false},
                                           RootCase{SceneEnum::MenuHome, true, AccountType::Supervisor, true},
                                           RootCase{SceneEnum::SplashScreen, true, AccountType::Guest, false},
                                           RootCase{SceneEnum::SignIn, true, AccountType::Employee, true}));

TEST_F(NavigationTest, DataMenuSurvivesSceneLoadsAndClearingKeepsTheMenuType) {
    DataMenu::Instance().AddDataCacheMenu("MenuOrdersTrack.title", "Toko Makmur");
    DataMenu::Instance().MenuType = SceneEnum::MenuMaintenance;
    Go(SceneEnum::MenuHome, false);
    Go(SceneEnum::MenuOrders, false);
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.title"), "Toko Makmur");
    // The V2 lookup returns a pair whose first part is the key.
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenuV2("MenuOrdersTrack.title").first,
              "MenuOrdersTrack.title");
    DataMenu::Instance().ClearCacheMenu();
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.title"), "");
    EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuMaintenance);
}

// Case is ignored, and "Btn" or "Button" is not part of the target, whether it stands before or
// after it. "OrdersBtn" leaves "Orders", which is no member, so there is no target.
TEST(ChangeSceneNameTest, TargetComesFromTheButtonName) {
    EXPECT_EQ(ChangeScene::TargetFromName("MenuOrdersBtn"), SceneEnum::MenuOrders);
    EXPECT_EQ(ChangeScene::TargetFromName("MENUORDERSBUTTON"), SceneEnum::MenuOrders);
    EXPECT_EQ(ChangeScene::TargetFromName("btnBack"), SceneEnum::Back);
    EXPECT_EQ(ChangeScene::TargetFromName("OrdersBtn"), std::nullopt);
}

TEST_F(NavigationTest, ChangeSceneButtonStoresItsTitleAndNavigates) {
    Go(SceneEnum::MenuHome, false);
    auto& button = engine::GameObject::Create("MenuOrdersBtn");
    button.AddComponent<engine::ui::Button>();
    button.AddComponent<ChangeScene>().customMenuTitle = "Pesanan";
    auto& broken = engine::GameObject::Create("NowhereBtn");
    broken.AddComponent<engine::ui::Button>();
    broken.AddComponent<ChangeScene>();
    // The frame comes before the clicks: a button with an unusable name is already logged here,
    // without being pressed.
    Frame();
    EXPECT_TRUE(engine::Log::Contains("There is no SceneEnum member like the button name"));
    // Clicked first, to show that it neither navigates nor disturbs the working button.
    broken.GetComponent<engine::ui::Button>()->Click();
    button.GetComponent<engine::ui::Button>()->Click();
    Frame();
    EXPECT_EQ(Current(), "MenuOrders");
    EXPECT_EQ(SceneStack::PeekLatest(), "MenuHome");
    // The title is stored under the target's name plus ".title", the key under which the opened
    // screen looks for it.
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuOrders.title"), "Pesanan");
}

}  // namespace
