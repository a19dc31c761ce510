// The maintenance and update notice on its real template: the two situations, absent texts, the store page,
// quitting and the back key.

#include "engine/ui/Image.h"
#include "shell/DataMenu.h"
#include "shell/home/HomeFixture.h"
#include "shell/startup/MenuMaintenance.h"
#include "support/Tools.h"

namespace {

using namespace home_test;
using korvane::main::DataMenu;
using korvane::main::MenuMaintenance;

// Opens the notice through the real template and checks what it shows and what its buttons do.
// OpenNotice writes the situation and the two texts into the shared DataMenu before opening the
// screen. The tests then find nodes by path and compare text, colour and visibility, or click and
// look at the current scene, the opened pages and the quit request. The store address is static,
// so each fixture remembers it when constructed and puts it back in TearDown.
class MenuMaintenanceTest : public HomeFixture {
protected:
    void TearDown() override {
        MenuMaintenance::storeUrl = kDefaultStore;
        HomeFixture::TearDown();
    }
    void OpenNotice(SceneEnum type, bool withTexts = true) {
        DataMenu::Instance().MenuType = type;
        if (withTexts) {
            DataMenu::Instance().AddDataCacheMenu("MenuMaintenance.title", "Pemeliharaan");
            DataMenu::Instance().AddDataCacheMenu("MenuMaintenance.message", "Server sedang diperbarui.");
        }
        Open(SceneEnum::MenuMaintenance);
    }
    engine::GameObject& Panel() { return At(Screen(), "Panel"); }
    std::string Header() { return TextAt(Screen(), "Header/Text"); }
    std::string Message() { return TextAt(Screen(), "ParentList/Content/Message"); }

    const std::string kDefaultStore = MenuMaintenance::storeUrl;
};

TEST_F(MenuMaintenanceTest, TheUpdateNoticeOffersUpdateAndExitAnyOtherARetry) {
    struct Case {
        SceneEnum type;
        bool update;
    } cases[] = {
        {SceneEnum::MenuMaintenance, false}, {SceneEnum::None, false}, {SceneEnum::MenuUpdateApp, true}};
    // The update case comes last on purpose: the checks after the loop read the second button
    // while that case is still on screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        OpenNotice(c.type);
        EXPECT_EQ(Header(), "Pemeliharaan");
        EXPECT_EQ(Message(), "Server sedang diperbarui.");
        EXPECT_TRUE(Panel().activeSelf());
        EXPECT_EQ(At(Panel(), "Submit2Btn").activeSelf(), c.update);
        EXPECT_EQ(TextAt(Panel(), "SubmitBtn/Text"), c.update ? "Keluar" : "Coba Lagi");
        EXPECT_EQ(At(Panel(), "SubmitBtn/Text").GetComponent<engine::ui::Text>()->color,
                  (engine::Color{1, 1, 1, 1}));
    }
    EXPECT_EQ(TextAt(Panel(), "Submit2Btn/Text"), "Perbarui");
    // The palette red: white on pure red is too faint.
    EXPECT_EQ(At(Panel(), "SubmitBtn").GetComponent<engine::ui::Image>()->color,
              engine::Color(korvane::main::Tools::PaletteRed));
}

TEST_F(MenuMaintenanceTest, RetryStartsOverFromTheSplashScreenAndNeverQuits) {
    engine::SceneManager::Register("SplashScreen", [] { engine::GameObject::Create("SplashStandIn"); });
    OpenNotice(SceneEnum::MenuMaintenance);
    // Counted with the notice already open, so an entry pushed by the retry itself would make the
    // later size differ.
    size_t stacked = quil::scene::SceneStack::GetList().size();
    Click(At(Panel(), "SubmitBtn"));
    Frames(2);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "SplashScreen");
    EXPECT_FALSE(engine->application().quitRequested());
    EXPECT_EQ(quil::scene::SceneStack::GetList().size(), stacked) << "the notice is not kept to come back to";
}

TEST_F(MenuMaintenanceTest, AbsentTextsLeaveHeaderAndMessageEmpty) {
    // No text is put into the cache, so anything shown here could come only from the template.
    OpenNotice(SceneEnum::MenuMaintenance, false);
    EXPECT_EQ(Header(), "") << "not the template's own title";
    EXPECT_EQ(Message(), "");
}

TEST_F(MenuMaintenanceTest, UpdateOpensTheStorePageEachTimeAndExitQuitsAtOnce) {
    MenuMaintenance::storeUrl = "https://store.example.test";
    engine->application().info.packageId = "com.example.sales";
    OpenNotice(SceneEnum::MenuUpdateApp);
    Click(At(Panel(), "Submit2Btn"));
    // The second click shows that the button keeps working after the first; the list must then
    // hold the same page twice.
    Click(At(Panel(), "Submit2Btn"));
    // The expected page is the store address, a fixed path and the package id set above, so both
    // settings have to reach the link.
    const std::string page = "https://store.example.test/store/apps/details?id=com.example.sales";
    EXPECT_EQ(engine->application().host().openedUrls, (std::vector<std::string>{page, page}));
    EXPECT_FALSE(engine->application().quitRequested());
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "MenuMaintenance");

    Click(At(Panel(), "SubmitBtn"));
    EXPECT_TRUE(engine->application().quitRequested());
    EXPECT_FALSE(popup()->IsShowUp()) << "no confirmation";
}

TEST_F(MenuMaintenanceTest, BackKeyAsksToQuitInBothSituations) {
    for (SceneEnum type : {SceneEnum::MenuMaintenance, SceneEnum::MenuUpdateApp}) {
        OpenNotice(type);
        PressBack();
        Frames(30);
        ASSERT_TRUE(popup()->IsShowUp());
        EXPECT_EQ(popup()->ShownTitle(), "Keluar dari Aplikasi");
        EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "MenuMaintenance");
        // Closing the popup here also leaves the next round of the loop to start without one.
        PressBack();
        Frames(30);
        EXPECT_FALSE(popup()->IsShowUp()) << "a second press closes the popup";
    }
}

}  // namespace
