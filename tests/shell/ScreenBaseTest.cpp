/*
 * Tests what a screen gets from MenuBehaviour: loading indicator, title, popups and the back key.
 * Each registered scene builds the same small screen, and the tests call its controller directly,
 * then tick the engine so that loads and animations can finish. The loading and popup canvases are
 * looked up in the engine, as they are not part of the built scene. Titles pass from DataMenu to
 * the screen when it starts.
 */
#include <gtest/gtest.h>

#include "account/Account.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/PopupDriver.h"
#include "fixtures/StoreFixture.h"
#include "shell/DataMenu.h"
#include "shell/MenuBehaviour.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "templates/ui/LoadingTemplates.h"
#include "templates/ui/PopupTemplates.h"
#include "ui/CanvasLoading.h"
#include "ui/PopupManager.h"

using namespace korvane::main;

namespace {

// Adds nothing of its own, so the tests see the behaviour of the base class.
class TestScreen : public MenuBehaviour {
    ENGINE_COMPONENT(TestScreen)
};

// A scene with a canvas, a "Header/Text" and a screen controller, as every screen template has.
void BuildScreen() {
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& header = engine::GameObject::Create("Header", &canvas);
    // This text is what the title shows when no title is cached for the scene.
    engine::GameObject::Create("Text", &header).AddComponent<engine::ui::Text>("Designed title");
    canvas.AddComponent<TestScreen>();
}

class ScreenBaseTest : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() {
        templates::RegisterPopupTemplates();
        templates::RegisterLoadingTemplates();
        for (auto name : {"MenuHome", "MenuOrders", "MenuMaintenance", "SignIn"})
            engine::SceneManager::Register(name, BuildScreen);
    }
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        quil::scene::SceneStack::Clear();
    }
    // Each tick is a sixtieth of a second, so the usual 30 frames give half a second for a load or
    // a popup's slide.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60);
    }
    // Saves the screen being left, so that Back has somewhere to return to.
    void Open(SceneEnum scene) {
        Scene::Next(scene, true);
        Frames(30);
    }
    // Looks the controller up on each call, because a scene load builds a new one; do not keep the
    // reference across Open. It dereferences the result, so a screen must be open.
    TestScreen& screen() { return *engine->FindObjectOfType<TestScreen>(); }
    quil::ui::PopupManager* popup() { return engine->FindObjectOfType<quil::ui::PopupManager>(); }
    quil::ui::CanvasLoading* loading() { return engine->FindObjectOfType<quil::ui::CanvasLoading>(); }
    void Back() {
        screen().OnBackButtonPressed();
        Frames(30);
    }
};

TEST_F(ScreenBaseTest, LoadingCountsItsOwnOperations) {
    Open(SceneEnum::MenuOrders);
    TestScreen& s = screen();
    s.LoadOnProgress();
    s.LoadOnProgress();
    ASSERT_NE(loading(), nullptr);
    EXPECT_NE(engine->FindByPath("CanvasLoading"), nullptr);
    EXPECT_TRUE(loading()->isShow);
    // LoadIsDone returns how many operations are still running: two were started, so 1 and then 0.
    // The indicator hides only at 0.
    EXPECT_EQ(s.LoadIsDone(), 1);
    EXPECT_TRUE(loading()->isShow) << "one operation still runs";
    EXPECT_EQ(s.LoadIsDone(), 0);
    EXPECT_FALSE(loading()->isShow);
    EXPECT_EQ(s.LoadIsDone(), 0) << "never negative";

    // An operation started with true can be ended only by LoadIsDone(true); the plain call leaves
    // the count at 1.
    s.LoadOnProgress(true);
    EXPECT_EQ(s.LoadIsDone(), 1) << "always-show neither counts down nor hides";
    EXPECT_TRUE(loading()->isShow);
    EXPECT_EQ(s.LoadIsDone(true), 0);
    EXPECT_FALSE(loading()->isShow);
}

TEST_F(ScreenBaseTest, EpochValueIsSharedThroughThePreferences) {
    Open(SceneEnum::MenuOrders);
    screen().SetEpochTime(42);
    EXPECT_EQ(engine->preferences().GetFloat("Quil.OnLoadProgress.Epoch"), 42);
    // Starting the screen again resets the shared value, so 42 does not carry over.
    screen().OnStart();
    EXPECT_EQ(engine->preferences().GetFloat("Quil.OnLoadProgress.Epoch"), 0);
}

TEST_F(ScreenBaseTest, StartTakesTheCachedTitleAndCreatesOnePersistentPopup) {
    // Cached before the screen opens, because the title is taken at its start. MenuHome has no
    // entry and keeps its designed text.
    DataMenu::Instance().AddDataCacheMenu("MenuOrders.title", "Pesanan");
    Open(SceneEnum::MenuOrders);
    EXPECT_EQ(screen().titleTxt->text(), "Pesanan");
    ASSERT_NE(popup(), nullptr);
    quil::ui::PopupManager* first = popup();
    Open(SceneEnum::MenuHome);
    EXPECT_EQ(screen().titleTxt->text(), "Designed title");
    EXPECT_EQ(popup(), first) << "the popup canvas survives the load and is found, not made again";
}

TEST_F(ScreenBaseTest, BackClosesAPopupFirstThenGoesBack) {
    Open(SceneEnum::MenuHome);
    Open(SceneEnum::MenuOrders);
    screen().PopupWindow("Info", "Pesan", std::nullopt, false, false);
    Frames(30);
    ASSERT_TRUE(popup()->IsShowUp());
    Back();
    EXPECT_FALSE(popup()->IsShowUp());
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOrders");
    // The first Back was used up by closing the popup; only this second one leaves the screen.
    Back();
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
    EXPECT_TRUE(engine::Log::Contains("Back to scene: MenuOrders"));
}

TEST_F(ScreenBaseTest, BackOnHomeAsksBeforeQuitting) {
    Account::SetType(AccountType::Sales);
    Open(SceneEnum::MenuHome);
    Back();
    ASSERT_TRUE(popup()->IsShowUp());
    // Nothing has been pressed yet: the back key only opens the question, and quitting is left to
    // its answer.
    EXPECT_EQ(popup()->ButtonLabels(), (std::vector<std::string>{"Keluar", "Batal"}));
    EXPECT_EQ(popup()->ShownTitle(), "Keluar dari Aplikasi");
    EXPECT_FALSE(engine->application().quitRequested());
}

TEST_F(ScreenBaseTest, APopupThatCannotBeClosedFromOutsideAlsoBlocksTheBackKey) {
    Open(SceneEnum::MenuHome);
    Open(SceneEnum::MenuOrders);
    // The last argument makes the difference from the popup that Back could close in the test
    // above.
    screen().PopupWindow("", "Tunggu", std::nullopt, false, true);
    Frames(30);
    Back();
    EXPECT_TRUE(popup()->IsShowUp());
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOrders");
    EXPECT_TRUE(engine::Log::Contains("PreventBackAction: True"));
}

TEST_F(ScreenBaseTest, DefaultButtonsAndTheRetryPopup) {
    Open(SceneEnum::MenuOrders);
    screen().PopupWindow("", "Gagal", std::nullopt, true, false);
    Frames(30);
    // With the fourth argument true and no buttons given, the popup gets a single default button.
    EXPECT_EQ(popup()->ButtonLabels(), (std::vector<std::string>{"Keluar"}));
    popup()->Hide();
    Frames(30);
    int retries = 0;
    // This callback is never run, as the popup is hidden and not answered, so retries is still 0
    // when the second part begins.
    screen().ShowRetryPopup("Koneksi gagal", [&] { ++retries; });
    Frames(30);
    EXPECT_EQ(popup()->ShownMessage(), "Koneksi gagal");
    EXPECT_EQ(popup()->ButtonLabels(), (std::vector<std::string>{"Coba lagi", "Tutup"}));

    // A retry that fails at once asks again while the popup still slides away: the user still sees it.
    std::function<void()> failAgain = [&] {
        ++retries;
        screen().ShowRetryPopup("Koneksi gagal lagi", failAgain);
    };
    popup()->Hide();
    Frames(30);
    // Opened after the earlier popup is gone, so that the press below belongs to this one.
    screen().ShowRetryPopup("Koneksi gagal", failAgain);
    Frames(30);
    ASSERT_TRUE(testing_support::PressPopupButton("Coba lagi"));
    // A full second, enough for the old popup to slide away and the one requested during the press
    // to appear. One press means one retry; the new popup waits for another.
    Frames(60);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(popup()->IsShowUp());
    EXPECT_EQ(popup()->ShownMessage(), "Koneksi gagal lagi");
}

TEST(CapitalizeTest, Table) {
    // With allWord, a sentence containing the separator gets one after each word, the last
    // included: "jawa barat" becomes "Jawa Barat " with a trailing space. The empty piece in "a
    // b" adds only its separator, so both spaces stay. A single word gets none. Without allWord,
    // only the first letter of the sentence is upper case and the rest is lowered.
    struct Case {
        std::string sentence;
        bool allWord;
        std::string expected;
    } cases[] = {
        {"jawa barat", true, "Jawa Barat "},
        {"JAKARTA", false, "Jakarta"},
        {"jawa barat", false, "Jawa barat"},
        {"JAKARTA", true, "Jakarta"},
        {"a  b", true, "A  B "},
        {"", true, ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(quil::ExtendedBehaviour::Capitalize(c.sentence, c.allWord, ' '), c.expected) << c.sentence;
}

}  // namespace
