// The sheet and its stack of panels: opening over, closing back, the last close, the close button, missing
// templates, listeners of destroyed screens, the sub-menu button and the retry popup.

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "fixtures/PopupDriver.h"
#include "shell/DataMenu.h"
#include "shell/panels/PopupSubMenuButton.h"
#include "shell/panels/SubMenuFixture.h"
#include "ui/PopupManager.h"

namespace {

using namespace panels_test;
using korvane::main::PopupSubMenuContent;
using korvane::main::PopupSubMenuManager;

// Drives the sheet through Show, Hide, its close button and the popups, and checks which panel
// copy is on top afterwards. Show puts a copy of a template under the sheet's content parent and
// makes it the current content; closing brings back the panel below or, for the last one, closes
// the sheet and raises the hide notice. Animations advance with engine frames alone, so a test
// calls Settle before it looks at an end state and runs a few frames to look at a state in
// between.
class SubMenuTest : public SubMenuFixture {};

float ScaleY(PopupSubMenuContent* panel) { return panel->transform().localScale().y; }

TEST_F(SubMenuTest, ThreeStackedPanelsCloseInReverseOrderAndOnlyTheLastCloseTellsTheScreen) {
    int hides = 0;
    Sheet().onSubMenuHide.AddListener([&] { ++hides; });
    // The first panel goes through the screen's own call and the later ones straight to the sheet;
    // both have to end on the same stack.
    Screen()->ShowSubMenu(Panel("A"));
    Settle();
    for (const char* next : {"B", "C"}) {
        // Taken before Show, which replaces the current content; afterwards the sheet no longer
        // points to the panel below.
        PopupSubMenuContent* below = Sheet().currentContent.Get();
        Sheet().Show(Panel(next));
        EXPECT_FALSE(below->gameObject().activeSelf()) << "hidden at once under " << next;
        EXPECT_LT(ScaleY(Sheet().currentContent.Get()), 0.2f) << next << " starts to grow from nothing";
        // Six frames of 1/60 s make 0.1 s, half of the 0.2 s animation, so the scale must lie
        // between its start and 1.
        Frames(6);
        EXPECT_GT(ScaleY(Sheet().currentContent.Get()), 0.3f);
        EXPECT_LT(ScaleY(Sheet().currentContent.Get()), 1.0f) << "still growing after 0.1 s";
        Settle();
        EXPECT_EQ(ScaleY(Sheet().currentContent.Get()), 1.0f);
    }
    EXPECT_EQ(Title(), "Panel C");
    EXPECT_EQ(Sheet().Depth(), 3u);

    struct Close {
        const char* back;  // shown after the close; "" for the closed sheet
        const char* title;
        int hides;
    };
    // With A, B and C stacked, the first close uncovers B and the second A, both with no hide
    // notice; the third leaves nothing and raises the single one.
    for (Close close : {Close{"PanelB", "Panel B", 0}, Close{"PanelA", "Panel A", 0}, Close{"", "", 1}}) {
        SCOPED_TRACE(close.back);
        PopupSubMenuContent* closing = Sheet().currentContent.Get();
        // The reference turns false once the object is destroyed, so it can be tested after the
        // fade, when a plain pointer would dangle.
        engine::Ref<engine::GameObject> closingObject(&closing->gameObject());
        Sheet().Hide();
        EXPECT_EQ(hides, close.hides);
        if (*close.back) {
            PopupSubMenuContent* back = Sheet().currentContent.Get();
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->gameObject().name(), close.back);
            EXPECT_TRUE(back->gameObject().activeSelf());
            EXPECT_EQ(ScaleY(back), 1.0f) << "a panel coming back does not grow again";
            EXPECT_EQ(Title(), close.title) << "its title is put back";
            // Three frames are 0.05 s, well inside the fade, so the closed panel must still exist
            // although the one below is already active.
            Frames(3);
            EXPECT_TRUE(closingObject) << "the closed panel fades out over the one coming back";
            Settle();
            EXPECT_FALSE(closingObject) << "and is destroyed after its fade";
        } else {
            // The sheet counts as closed right after Hide, while its copies need one more frame to
            // go.
            EXPECT_FALSE(Sheet().IsShown());
            Frames();
            EXPECT_EQ(Copies(), 0u);
        }
    }
}

TEST_F(SubMenuTest, CloseButtonClosesLikeHideAndTheNextOpeningIsAFreshCopy) {
    Sheet().Show(Panel("A"));
    Settle();
    PopupSubMenuContent* first = Sheet().currentContent.Get();
    // Altering the copy shows later whether the template was touched: the next opening must read
    // "Panel A" again.
    first->title = "changed on the copy";
    // The id is saved as a value because the panel itself is gone by the time it is compared.
    const engine::ObjectId firstId = first->Id();

    int hides = 0;
    Sheet().onSubMenuHide.AddListener([&] { ++hides; });
    Sheet().closeBtn->Click();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(Sheet().IsShown());
    Frames();

    Sheet().Show(Panel("A"));
    Settle();
    ASSERT_NE(Sheet().currentContent.Get(), nullptr);
    EXPECT_NE(Sheet().currentContent->Id(), firstId);
    EXPECT_EQ(Sheet().currentContent->title, "Panel A");
    EXPECT_EQ(Title(), "Panel A");
    EXPECT_EQ(Sheet().Depth(), 1u) << "the stack started empty";
    EXPECT_EQ(Copies(), 1u);
}

TEST_F(SubMenuTest, AMissingTemplateRaisesTheShowNoticeAndClosesInstead) {
    int shows = 0, hides = 0;
    Sheet().onSubMenuShow.AddListener([&] { ++shows; });
    Sheet().onSubMenuHide.AddListener([&] { ++hides; });
    Sheet().Show(Panel("A"));
    Settle();

    Sheet().Show(nullptr);
    // Opening A and then the missing panel raises one show notice in total, and no hide notice,
    // since A still keeps the sheet open.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 0);
    EXPECT_EQ(Shown(), "PanelA") << "the panel that was on top comes back";

    Sheet().Hide();
    // With the sheet closed, the missing panel raises both notices: shows goes from 1 to 2, and
    // hides reaches 2, one from the Hide above and one from this call.
    Sheet().Show(nullptr);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(Sheet().IsShown());
}

TEST_F(SubMenuTest, ListenersOfADestroyedScreenAreDropped) {
    int screenCalls = 0, ownCalls = 0;
    // A second component, on an object of its own, outlives the screen and shows that only the
    // destroyed owner's listener goes.
    auto& keeper = engine::GameObject::Create("Keeper").AddComponent<BareScreen>();
    // Subscribed without an owner while the screen is current: the screen owns it.
    Sheet().onSubMenuHide.AddListener([&] { ++screenCalls; });
    Sheet().onSubMenuHide.AddListener(keeper, [&] { ++ownCalls; });
    EXPECT_EQ(Sheet().onSubMenuHide.ListenerCount(), 2u);

    engine->Destroy(*Screen());
    Frames();
    // Closing the sheet after its screen is gone raises the notice: the screen's counter stays at
    // 0 and the keeper's becomes 1.
    Sheet().Hide();
    EXPECT_EQ(screenCalls, 0);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(Sheet().onSubMenuHide.ListenerCount(), 1u);
}

TEST_F(SubMenuTest, TheSheetBelongsToTheScreenThatAskedAndLeavesItsBackKeyFree) {
    // A reference rather than a pointer, because the sheet is destroyed by the scene change below
    // and the test has to see that.
    engine::Ref<PopupSubMenuManager> first(&Sheet());
    Frames();
    EXPECT_FALSE(Screen()->PreventBackAction()) << "the back key closes the sheet's top panel instead";
    EXPECT_EQ(first->gameObject().root(), &first->gameObject()) << "its own root of the screen's scene";

    Load("MenuStocks");
    // Existing only looks, whereas Sheet() goes through Instance and brings up a new sheet, so
    // this check must come before the next call of Sheet().
    EXPECT_EQ(PopupSubMenuManager::Existing(), nullptr) << "gone with the screen";
    EXPECT_FALSE(first);
    PopupSubMenuManager* second = &Sheet();
    Frames();
    EXPECT_NE(second, nullptr);
    EXPECT_FALSE(Screen()->PreventBackAction());
}

TEST_F(SubMenuTest, SubMenuButtonRunsItsActionBeforeOpeningAndWarnsWithoutAPanel) {
    auto& object = engine::GameObject::Create("OpenBtn");
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& opener = object.AddComponent<korvane::main::PopupSubMenuButton>();
    Frames();

    button.Click();
    EXPECT_TRUE(engine::Log::Contains("contentToShow is empty"));
    // Asked through Existing, since Sheet() would bring up the very sheet that must be absent.
    EXPECT_EQ(PopupSubMenuManager::Existing(), nullptr) << "nothing opened, not even the sheet";

    // No depth in this test can be 99, so a later 0 proves both that the action ran and that the
    // panel was not yet on the stack.
    size_t depthInAction = 99;
    opener.onClick = [&] { depthInAction = Sheet().Depth(); };
    opener.SetContent(const_cast<PopupSubMenuContent*>(Panel("B")));
    button.SetInteractable(false);
    opener.Invoke();
    EXPECT_EQ(depthInAction, 0u);
    EXPECT_EQ(Shown(), "PanelB") << "Invoke runs the handlers even when the button cannot be tapped";
}

TEST_F(SubMenuTest, RetryPopupRetriesOrClosesTheTopPanel) {
    Sheet().Show(Panel("A"));
    Sheet().Show(Panel("B"));
    Settle();
    int retries = 0;
    auto retry = [&] { ++retries; };

    Sheet().currentContent->ShowRetryPopup("Gagal memuat", retry);
    Settle();
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, "Gagal memuat");
    EXPECT_EQ(popup.buttons, (std::vector<std::string>{"Coba lagi", "Tutup"}));
    ASSERT_TRUE(testing_support::PressPopupButton("Coba lagi"));
    // Retrying calls the handler once and leaves the panel open; only "Tutup" closes it, as the
    // second half shows.
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(Shown(), "PanelB");
    Settle();

    Sheet().currentContent->ShowRetryPopup("Gagal memuat", retry);
    Settle();
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    Settle();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(Shown(), "PanelA");
}

// A form with something typed in.
class FilledPanel : public PopupSubMenuContent {
    ENGINE_COMPONENT(FilledPanel)
public:
    // This answer is what makes the sheet ask before the panel is discarded.
    bool HoldsInput() const override { return true; }
};

TEST_F(SubMenuTest, APanelThatHoldsInputAsksBeforeTheRetryPopupsTutupDiscardsIt) {
    engine::Templates::Register("Test/PanelFilled", [](engine::GameObject& root) {
        engine::ui::Node panel(root);
        templates::panels::PanelRoot(panel);
        panel.Add<FilledPanel>([](FilledPanel& c) { c.title = "Formulir"; });
    });
    Sheet().Show(Panel("A"));
    // The template is registered in this test, so its content component is loaded by hand instead
    // of through Panel(), which adds a one-letter name to the prefix.
    Sheet().Show(engine->templates().Load("Test/PanelFilled")->GetComponent<FilledPanel>());
    Settle();
    Sheet().currentContent->ShowRetryPopup("Gagal memuat", [] {});
    Settle();
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    Settle();
    auto question = testing_support::ShownPopup();
    EXPECT_EQ(question.title, PopupSubMenuManager::kDiscardQuestion)
        << "asked right after the retry popup went";
    // The form must stay on top while the question is open; it goes only after "Buang" is pressed.
    EXPECT_EQ(Shown(), "PanelFilled");
    ASSERT_TRUE(testing_support::PressPopupButton("Buang"));
    Settle();
    EXPECT_EQ(Shown(), "PanelA");
}

TEST_F(SubMenuTest, ACachedTitleReplacesThePanelsOwn) {
    // The title has to be in the cache before Show, which puts it both on the sheet and into the
    // copy.
    korvane::main::DataMenu::Instance().AddDataCacheMenu(PopupSubMenuContent::kTitleKey, "Dari Cache");
    Sheet().Show(Panel("A"));
    EXPECT_EQ(Title(), "Dari Cache");
    EXPECT_EQ(Sheet().currentContent->title, "Dari Cache");
}

}  // namespace
