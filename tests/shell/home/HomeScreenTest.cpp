// The home screen on its real template: the greeting, which entries each account type sees and when they
// appear, the emptied hand-over cache, an entry whose screen does not exist yet, and the back key.

#include <set>

#include "engine/Log.h"
#include "shell/DataMenu.h"
#include "shell/home/GreetingUser.h"
#include "shell/home/HomeFixture.h"
#include "ui/CanvasBackground.h"

namespace {

using namespace home_test;
using korvane::main::DataMenu;
using korvane::main::Scene;

class HomeScreenTest : public HomeFixture {
protected:
    engine::GameObject& Entries() { return At(Screen(), "ParentList/Content/ListMenuApp"); }
    // Reads each entry's own active flag, not whether it is visible on screen, so the result is
    // meaningful even while the list that holds the entries is still switched off. A set makes the
    // comparison independent of the order in the template.
    std::set<std::string> VisibleEntries() {
        std::set<std::string> names;
        for (auto& entry : Entries().children())
            if (entry->activeSelf()) names.insert(entry->name());
        return names;
    }
};

// Names longer than 18 characters are cut to 18 and given "..": the 30-character name loses its
// last 12, while a name of exactly 18 is shown whole. An empty name still gives "Halo, ".
TEST_F(HomeScreenTest, GreetingPerUser) {
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    // The literal is split after \x89 because the next letter, d, is a hex digit and would be read
    // as part of the escape. The first 18 characters end at the ç of François and take 21 bytes,
    // so a cut at 18 bytes would give a different text.
    const std::string accented =
        "\xC3\x89"
        "douard Ren\xC3\xA9 Fran\xC3\xA7ois Dupont";  // 28 characters
    struct Case {
        AccountType type;
        std::string name;
        bool shown;
        std::string text;
    } cases[] = {
        {AccountType::Sales, thirty, true, "Halo, " + thirty.substr(0, 18) + ".."},
        {AccountType::Supervisor, thirty.substr(0, 18), true, "Halo, " + thirty.substr(0, 18)},
        {AccountType::Employee, "", true, "Halo, "},
        // Cut by characters: the cut never splits a letter written in two bytes.
        {AccountType::Sales, accented, true,
         "Halo, \xC3\x89"
         "douard Ren\xC3\xA9 Fran\xC3\xA7.."},
        {AccountType::Guest, "Budi", false, "Halo, Pengguna Baru"},
    };
    for (const Case& c : cases) {
        SignIn(c.type, c.name);
        // Opening MenuHome while it is already current builds the screen again, so each case is
        // greeted for its own user.
        Open(SceneEnum::MenuHome);
        engine::GameObject& greeting = At(Screen(), "ParentList/Content/GreetingUserTxt");
        EXPECT_EQ(greeting.activeSelf(), c.shown) << c.name;
        // The text is also read for the guest, whose greeting object is inactive; its name "Budi"
        // does not appear in it.
        EXPECT_EQ(TextAt(Screen(), "ParentList/Content/GreetingUserTxt"), c.text) << c.name;
    }
}

// Each account type has its own set: Sales has orders but no attendance entries, Supervisor has
// attendance but no orders, and Employee has just attendance and profile.
TEST_F(HomeScreenTest, EntriesPerAccountTypeAppearOnlyAfterTheRulesRan) {
    struct Case {
        AccountType type;
        std::set<std::string> visible;
    } cases[] = {
        {AccountType::Sales,
         {"MenuOrdersBtn", "MenuStocksBtn", "MenuOutletBtn", "MenuMapsBtn", "MenuHistoryBtn",
          "MenuProfileBtn"}},
        {AccountType::Supervisor,
         {"MenuStocksBtn", "MenuOutletBtn", "MenuMapsBtn", "MenuHistoryBtn", "MenuAttendenceLocationBtn",
          "MenuAttendenceLogsBtn", "MenuProfileBtn"}},
        {AccountType::Employee, {"MenuAttendenceLocationBtn", "MenuAttendenceLogsBtn", "MenuProfileBtn"}},
    };
    for (const Case& c : cases) {
        SignIn(c.type);
        // Calls Scene::Next directly because Open() would run 30 frames and pass the single frame
        // in which the list is still hidden.
        Scene::Next(SceneEnum::MenuHome, false);
        // The frame that loads the screen, then the one that starts it and applies the rules.
        Frames(2);
        // The entries already carry their final flags while their parent is inactive. When the
        // list appears a frame later the set is unchanged, so an entry the account may not use
        // does not flash up.
        EXPECT_EQ(VisibleEntries(), c.visible);
        EXPECT_FALSE(Entries().activeSelf()) << "the list waits one frame after the rules";
        Frames(1);
        EXPECT_TRUE(Entries().activeSelf());
        EXPECT_EQ(VisibleEntries(), c.visible);
    }
}

// The home screen's own start does the clearing: both the text and the action stored beforehand
// are gone once it is open. Anything meant for the next screen therefore has to be cached after
// home has started. MenuType is not part of the cache and stays.
TEST_F(HomeScreenTest, StartingEmptiesTheHandOverCacheButKeepsTheNoticeType) {
    SignIn(AccountType::Sales);
    DataMenu::Instance().AddDataCacheMenu("MenuOrdersTrack.data", "{\"id\":7}");
    DataMenu::Instance().AddActionCacheMenu("MenuOrders.refresh", [](const auto&) {});
    DataMenu::Instance().MenuType = SceneEnum::MenuUpdateApp;
    Open(SceneEnum::MenuHome);
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.data"), "");
    EXPECT_FALSE(DataMenu::Instance().GetActionCacheMenu("MenuOrders.refresh"));
    EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuUpdateApp);
}

// A guest's home screen makes no background. A signed-in user's does, and reopening home finds the
// existing one, so the count stays at 1.
TEST_F(HomeScreenTest, ASignedInUserGetsOnePersistentBackground) {
    SignIn(AccountType::Guest);
    Open(SceneEnum::MenuHome);
    EXPECT_EQ(engine->FindObjectOfType<korvane::main::CanvasBackground>(), nullptr);
    SignIn(AccountType::Sales);
    Open(SceneEnum::MenuHome);
    auto* first = engine->FindObjectOfType<korvane::main::CanvasBackground>();
    ASSERT_NE(first, nullptr);
    // The Ref turns false once its object is destroyed, so it can show that the background
    // survived; a raw pointer could not.
    engine::Ref<engine::GameObject> background(&first->gameObject());
    Open(SceneEnum::MenuProfile);
    Open(SceneEnum::MenuHome);
    EXPECT_TRUE(background) << "kept across the loads";
    EXPECT_EQ(engine->FindObjectsOfType<korvane::main::CanvasBackground>().size(), 1u);
}

TEST_F(HomeScreenTest, AnEntryToAScreenNotBuiltYetOnlyLogs) {
    SignIn(AccountType::Sales);
    Open(SceneEnum::MenuHome);
    // The entry's target, MenuOrders, has no registered scene in this fixture. The click gets as
    // far as the load, which fails with a log line and leaves MenuHome current.
    Click(At(Entries(), "MenuOrdersBtn"));
    Frames(2);
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
    EXPECT_TRUE(engine::Log::Contains("Scene 'MenuOrders' cannot be loaded"));
}

TEST_F(HomeScreenTest, BackKeyAsksBeforeQuitting) {
    SignIn(AccountType::Sales);
    Open(SceneEnum::MenuHome);
    // The key is pressed for one frame only. The 30 frames after it carry no input and give the
    // popup time to appear, so a single press is what brings up the question.
    PressBack();
    Frames(30);
    EXPECT_TRUE(engine::Log::Contains("Escape pressed!"));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->ShownTitle(), "Keluar dari Aplikasi");
    // Showing the question must not request the quit itself; that is left to the popup's buttons.
    EXPECT_FALSE(engine->application().quitRequested());
}

}  // namespace
