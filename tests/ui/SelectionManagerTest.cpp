// The option picker on its real template, frame by frame: rows placed in the order handed over, the search
// filter as it is typed, choosing a row, the grow and shrink timing, the background tap, the instance that
// goes with its screen, the ways to close it without choosing, and lists that are empty, shown twice or hold
// rows that are gone; a keyword that matches nothing says so.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SelectionPickerFixture.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/ScrollRect.h"
#include "shell/MenuBehaviour.h"

namespace {

using namespace picker_test;

// The fixture's constructor has already asked for the instance and run one frame, so these checks
// see the picker as it stands before any Show.
TEST_F(SelectionManagerTest, StartsClosedWithItsPartsFound) {
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(SelectionManager::Instance(), picker);
    SelectionManager::instance = nullptr;  // the one present is found, not a second one made
    EXPECT_EQ(SelectionManager::Instance(), picker);
    EXPECT_EQ(engine.FindObjectsOfType<SelectionManager>(true).size(), 1u);

    EXPECT_FALSE(Open());
    EXPECT_FALSE(picker->IsShowUp());
    EXPECT_FALSE(picker->panelNotice->activeSelf());
    EXPECT_EQ(
        picker->searchIF.Get(),
        picker->gameObject().Find("Popup/PanelPopup/Search/InputField")->GetComponent<eui::InputField>());
    EXPECT_EQ(picker->parentList.Get(), picker->gameObject().Find("Popup/PanelPopup/List/Content"));
    // The list has as many entries as the panel has direct children, so a part added to or taken
    // from the panel's template has to be matched there.
    EXPECT_EQ(picker->dontDestroyThis.size(), Panel().childCount());
    // Height is the panel's vertical scale, not a size in units: 0 is fully shrunk and 1 fully
    // grown.
    EXPECT_EQ(Height(), 0);
}

TEST_F(SelectionManagerTest, InstanceGoesWithItsScreenAndComesBackOnFirstUse) {
    engine::SceneManager::Register("PickerScreenA", [] {});
    engine::SceneManager::Register("PickerScreenB", [] {});
    LoadScene("PickerScreenA");
    EXPECT_FALSE(SelectionManager::instance);  // created in the fixture's screen, gone with it
    SelectionManager* first = SelectionManager::Instance();
    ASSERT_NE(first, nullptr);
    engine::Ref<SelectionManager> firstRef(first);
    // The first picker is left fully open when its screen goes, so the checks on the second one
    // prove that no open state is carried over.
    first->Show("Daftar Kota/Kabupaten", {}, true, true);
    Frames(kFramesToOpen);
    EXPECT_TRUE(first->IsShowUp());

    LoadScene("PickerScreenB");
    EXPECT_FALSE(firstRef);
    SelectionManager* second = SelectionManager::Instance();
    ASSERT_NE(second, nullptr);
    Frames();
    EXPECT_FALSE(second->IsShowUp());
    EXPECT_FALSE(second->popup->activeSelf());
    EXPECT_EQ(engine.FindObjectsOfType<SelectionManager>(true).size(), 1u);
}

TEST_F(SelectionManagerTest, ShowPlacesTheRowsInOrderThenGrowsFrameByFrame) {
    SelectionOptions options = Options({"Toko Makmur", "Warung Bu Sri", "Apotek Sehat"});
    // Scaled to twice its size on purpose: Show has to set the scale back to 1, which a row
    // already at 1 could not prove.
    options.Find("Apotek Sehat")->transform().SetLocalScale({2, 2, 1});
    picker->Show("Daftar Outlet", options, true, true);
    // Read without running a frame, so the rows have to be under the list by the time Show
    // returns, although the popup itself is not active until the next frame.
    EXPECT_EQ(Listed(), (Names{"Toko Makmur", "Warung Bu Sri", "Apotek Sehat"}));  // not sorted
    EXPECT_EQ(options.Find("Apotek Sehat")->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(Open());  // the layout is fixed first
    EXPECT_EQ(picker->titleTxt->text(), "Daftar Outlet");
    EXPECT_TRUE(picker->panelTitle->activeSelf());

    Frames();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(picker->isAnimating);
    // The first frame also takes the first of 15 steps, so the scale is 1/15, about 0.067.
    EXPECT_NEAR(Height(), 1 / 15.0f, 1e-4f);
    // Frames 2 to 16 must all report the picker as not yet shown; the single frame after the loop
    // is the 17th, in which the end callback runs.
    for (int frame = 2; frame < kFramesToOpen; ++frame) {
        Frames();
        EXPECT_FALSE(picker->IsShowUp()) << frame;
    }
    Frames();
    EXPECT_TRUE(picker->IsShowUp());
    EXPECT_FALSE(picker->isAnimating);
    // Compared exactly, with no tolerance: the scale has to finish at 1 and not merely close to
    // it.
    EXPECT_EQ(Height(), 1);

    // Laid out top to bottom, the first row at the top of the list.
    float top = picker->parentList->parent()->transform().WorldRect().yMax();
    EXPECT_NEAR(Row("Toko Makmur")->transform().WorldRect().yMax(), top, 1);
    // World y grows upwards, so a row further down the list has the smaller centre y.
    EXPECT_GT(Centre(*Row("Toko Makmur")).y, Centre(*Row("Warung Bu Sri")).y);
    EXPECT_GT(Centre(*Row("Warung Bu Sri")).y, Centre(*Row("Apotek Sehat")).y);
}

TEST_F(SelectionManagerTest, FilterKeepsTheRowsContainingTheKeywordInAnyCase) {
    const Names all{"Toko Makmur Jaya", "Warung JAYA Abadi", "Apotek Sehat", "Kafé Ñusa", "Jayapura Mart"};
    Open("Daftar Outlet", all);
    struct Case {
        std::string keyword;
        Names shown;
    };
    // The cases run one after another on the same open list, so each also shows that the filter
    // before it is undone: "xyz" hides all five rows and the empty keyword then brings them back.
    // A keyword may match across words: "k s" is found in "Apotek Sehat", where the k ends one
    // word and the S starts the next.
    const Case cases[] = {
        {"jaya", {"Toko Makmur Jaya", "Warung JAYA Abadi", "Jayapura Mart"}},
        {"JAYA", {"Toko Makmur Jaya", "Warung JAYA Abadi", "Jayapura Mart"}},
        {"jAyA", {"Toko Makmur Jaya", "Warung JAYA Abadi", "Jayapura Mart"}},
        {" jaya", {"Toko Makmur Jaya", "Warung JAYA Abadi"}},  // no trimming
        {"k s", {"Apotek Sehat"}},
        {"KAFÉ", {"Kafé Ñusa"}},  // beyond ASCII
        {"ñUSA", {"Kafé Ñusa"}},
        {"kafe", {}},  // no accent folding
        {"xyz", {}},
        {"", all},
    };
    const engine::GameObject& noHits = *picker->panelNoHits;
    EXPECT_EQ(noHits.Find("Text")->GetComponent<eui::Text>()->text(), "Tidak ada hasil");
    for (const Case& c : cases) {
        // Setting the text filters at once; the list is read back with no frame in between.
        picker->searchIF->SetText(c.keyword);
        EXPECT_EQ(Listed(), c.shown) << "'" << c.keyword << "'";
        EXPECT_EQ(noHits.activeInHierarchy(), c.shown.empty()) << "'" << c.keyword << "'";
    }
    // Closes with the notice still up, so that the next Show has something to clear.
    picker->searchIF->SetText("xyz");
    picker->Hide();
    Frames(kFramesToClose);
    Open("Daftar Outlet", all);
    EXPECT_FALSE(noHits.activeSelf()) << "a new list starts without the notice";
}

TEST_F(SelectionManagerTest, TypingFiltersAsEachFrameArrivesAndClearingRestoresTheOrder) {
    const Names all{"Bandung", "Bekasi", "Bogor", "Depok", "Cirebon"};
    Open("Daftar Kota/Kabupaten", all);
    // The field needs the focus before typed keys reach it, so the tap comes first and the assert
    // stops the test if it missed.
    Tap(Centre(picker->searchIF->gameObject()));
    ASSERT_TRUE(picker->searchIF->isFocused());
    Type("B");
    // Matches may lie anywhere in the name: "b" keeps Cirebon and drops only Depok, "bo" still
    // keeps Cirebon for its "bon", and "bog" leaves Bogor alone.
    EXPECT_EQ(Listed(), (Names{"Bandung", "Bekasi", "Bogor", "Cirebon"}));
    Type("O");
    EXPECT_EQ(Listed(), (Names{"Bogor", "Cirebon"}));
    Type("g");
    EXPECT_EQ(Listed(), Names{"Bogor"});
    // Three backspaces for the three letters typed, which empties the field; the rows must come
    // back in the order handed over, Depok before Cirebon.
    Type("", {engine::Key::Backspace, engine::Key::Backspace, engine::Key::Backspace});
    EXPECT_EQ(Listed(), all);
}

TEST_F(SelectionManagerTest, ChoosingARowRunsTheHandlerThenClosesAndDestroysTheRows) {
    Open("Daftar Provinsi", {"Jawa Barat", "Jawa Tengah", "Bali"});
    picker->searchIF->SetText("jawa");
    // Held as a Ref because it turns false once its object is destroyed; a plain pointer could not
    // be tested after the tap.
    engine::Ref<engine::GameObject> chosenRow = Row("Jawa Tengah");
    // The filter has already hidden this row. Row looks through inactive children too, so it is
    // still found, and it has to be destroyed with the choice like the visible ones.
    engine::Ref<engine::GameObject> otherRow = Row("Bali");
    Tap(Centre(*chosenRow));
    EXPECT_EQ(chosen, Names{"Jawa Tengah"});
    EXPECT_TRUE(shownWhenChosen);  // the caller's handler runs first, before the Hide
    // The handler recorded whether its own row was marked for destruction, so false means that a
    // caller can still read the row while handling the choice.
    EXPECT_FALSE(removedWhenChosen);
    EXPECT_FALSE(chosenRow);  // the tap's frame ended with the rows gone
    EXPECT_FALSE(otherRow);

    int frames = 0;
    // The limit of 60 keeps the test from running for ever if the picker never closes. Counting
    // starts after the tap, and the total has to be the 11 frames of kFramesToClose.
    while (picker->IsShowUp() && frames < 60) {
        Frames();
        ++frames;
        if (picker->IsShowUp()) {
            EXPECT_TRUE(Open());
        }
    }
    EXPECT_EQ(frames, kFramesToClose);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(picker->isAnimating);
    EXPECT_EQ(Height(), 0);
    // Still a single entry, so closing did not run the handler a second time.
    EXPECT_EQ(chosen, Names{"Jawa Tengah"});

    // Opened again: an empty search field and every new row.
    Open("Daftar Kota/Kabupaten", {"Bandung", "Bogor"});
    // The keyword "jawa" was left in the field by the choice; were it kept, neither Bandung nor
    // Bogor would be listed.
    EXPECT_EQ(picker->searchIF->text(), "");
    EXPECT_EQ(Listed(), (Names{"Bandung", "Bogor"}));
}

TEST_F(SelectionManagerTest, HideRemovesTheRowsThenShrinksFrameByFrame) {
    Open("Daftar Kategori", {"Grosir", "Eceran"});
    picker->Hide();
    EXPECT_EQ(picker->parentList->childCount(), 2u);  // removed at the end of the frame
    EXPECT_EQ(Height(), 1);
    Frames();
    EXPECT_EQ(picker->parentList->childCount(), 0u);
    EXPECT_TRUE(picker->isAnimating);
    // One of the 9 closing steps has been taken, so the scale is 1 - 1/9, about 0.889.
    EXPECT_NEAR(Height(), 1 - 1 / 9.0f, 1e-4f);
    // Frames 2 to 10 still count as shown; the 11th, after the loop, ends it.
    for (int frame = 2; frame < kFramesToClose; ++frame) {
        Frames();
        EXPECT_TRUE(picker->IsShowUp()) << frame;
    }
    Frames();
    EXPECT_FALSE(picker->IsShowUp());
    EXPECT_FALSE(Open());
}

TEST_F(SelectionManagerTest, BackgroundTapClosesOnlyWhenOutsideTapsAreAllowed) {
    for (bool disableOutside : {true, false}) {
        SCOPED_TRACE(disableOutside);
        Open("Daftar Kecamatan", {"Coblong", "Sukajadi"}, disableOutside);
        Tap({540, 2300});  // above the sheet
        Frames(kFramesToClose);
        // The flag is also the expected result: with outside taps disabled the picker stays up,
        // otherwise it has closed.
        EXPECT_EQ(picker->IsShowUp(), disableOutside);
        EXPECT_TRUE(chosen.empty());
        // Closes the picker that ignored the tap, so the next round starts from a closed one. In
        // the round where the tap closed it, this is a Hide on a closed picker, which changes
        // nothing.
        picker->Hide();
        Frames(kFramesToClose);
        EXPECT_FALSE(picker->IsShowUp());
    }
}

// A list screen as the sales screens are: its only back handling is the screen base's.
class BackScreen : public korvane::main::MenuBehaviour {
    ENGINE_COMPONENT(BackScreen)

protected:
    void Update() override {
        // The key is polled each frame and handed to the base class, so this screen adds no
        // closing logic of its own.
        if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
    }
};

TEST_F(SelectionManagerTest, FourWaysOutCloseWithoutChoosingAndASlipDoesNot) {
    // Added once and present for every case, though the back key is the one gesture that concerns
    // it.
    canvas->AddComponent<BackScreen>();
    const engine::Vector2 above{540, 2300};
    struct Case {
        const char* name;
        std::function<void(engine::Vector2 handle)> gesture;
        bool closes;
    };
    // The two downward drags bracket the distance that counts as a swipe: 400 units close the
    // picker and 60 do not. The upward drag is as long as the closing one, so direction matters as
    // well as length.
    const Case cases[] = {
        {"close button", [this](auto) { Tap(Centre(picker->closeBtn->gameObject())); }, true},
        {"tap outside", [&](auto) { Tap(above); }, true},
        {"swipe down on the handle",
         [this](auto at) {
             Drag(at, {at.x, at.y - 400});
         },
         true},
        {"back key", [this](auto) { Type("", {engine::Key::Back}); }, true},
        {"a short slip on the handle",
         [this](auto at) {
             Drag(at, {at.x, at.y - 60});
         },
         false},
        {"a swipe up on the handle",
         [this](auto at) {
             Drag(at, {at.x, at.y + 400});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("Daftar Kecamatan", {"Coblong", "Sukajadi"}, false);
        // Measured only after opening, since the panel is scaled to zero height while closed and
        // the handle would not be where the finger has to land.
        const engine::Vector2 handle = Centre(*Panel().Find("Handle"));
        c.gesture(handle);
        Frames(kFramesToClose);
        // Checks both the popup's active flag and the picker's own answer, which have to agree
        // after every gesture.
        EXPECT_EQ(Open(), !c.closes);
        EXPECT_EQ(picker->IsOpen(), !c.closes);
        EXPECT_TRUE(chosen.empty());
        // The slips leave the picker open, so it is closed here before the next case opens it
        // again.
        picker->Hide();
        Frames(kFramesToClose);
    }
}

TEST_F(SelectionManagerTest, ShowTwiceListsBothSetsAndFiltersOnlyTheNewOnes) {
    Open("Daftar Kelurahan", {"Dago", "Lebakgede"});
    // Shown again without a Hide in between, so nothing has removed the first set of rows.
    picker->Show("Daftar Kelurahan", Options({"Dagoan", "Sekeloa"}), true, true);
    Frames(kFramesToOpen);
    EXPECT_EQ(Listed(), (Names{"Dago", "Lebakgede", "Dagoan", "Sekeloa"}));
    picker->searchIF->SetText("ke");
    // Neither Dago nor Lebakgede contains "ke", yet both stay, while Dagoan from the new set is
    // hidden.
    EXPECT_EQ(Listed(), (Names{"Dago", "Lebakgede", "Sekeloa"}));  // the first set is no longer filtered
    Frames();                                                      // laid out again before the finger lands

    // Both sets go with a choice.
    Tap(Centre(*Row("Sekeloa")));
    Frames(kFramesToClose);
    EXPECT_EQ(chosen, Names{"Sekeloa"});
    EXPECT_EQ(picker->parentList->childCount(), 0u);
    EXPECT_FALSE(Open());
}

TEST_F(SelectionManagerTest, AnEmptyListShowsTheTitleAndSearchOnly) {
    for (const std::string title : {"Daftar Outlet", ""}) {
        picker->Show(title, {}, true, true);
        Frames(kFramesToOpen);
        EXPECT_TRUE(picker->IsShowUp()) << title;
        EXPECT_EQ(picker->parentList->childCount(), 0u);
        // An empty title hides the whole title panel, not just its text.
        EXPECT_EQ(picker->panelTitle->activeSelf(), !title.empty());
        EXPECT_TRUE(picker->searchIF->gameObject().activeInHierarchy());
        picker->Hide();
        Frames(kFramesToClose);
        EXPECT_FALSE(picker->IsShowUp());
    }
}

TEST_F(SelectionManagerTest, RowsThatAreGoneOrTakenTwiceAreLeftOut) {
    // Earlier messages are dropped so that the search of the log further down can only find what
    // this test caused.
    engine::Log::ClearRecent();
    SelectionOptions options = Options({"Grosir", "Eceran", "Modern"});
    engine::GameObject& twin = engine::GameObject::Create("Twin", canvas);
    EXPECT_FALSE(options.Add("Grosir", &twin));  // the first row keeps the text
    EXPECT_FALSE(options.Add("Kosong", nullptr));
    EXPECT_EQ(options.size(), 3u);
    // Destroyed after it was added, so the options still hold an entry for a row that no longer
    // exists when Show walks them.
    engine.DestroyImmediate(*options.Find("Eceran"));

    picker->Show("Daftar Kategori", options, true, true);
    Frames(kFramesToOpen);
    EXPECT_EQ(Listed(), (Names{"Grosir", "Modern"}));
    // The refused twin was never taken over, so it stays under the canvas where the caller created
    // it.
    EXPECT_EQ(twin.parent(), canvas);
    EXPECT_TRUE(engine::Log::Contains("'Eceran' is gone"));
    picker->searchIF->SetText("e");  // the filter steps over the missing row
    // Eceran would match "e" as well if its row were still there; Grosir has no e, which leaves
    // Modern.
    EXPECT_EQ(Listed(), Names{"Modern"});
}

TEST_F(SelectionManagerTest, HideWhileClosedLeavesItClosedAndReady) {
    // Called twice with nothing open and no frame in between; the frames that follow give a
    // closing animation, had one begun, the time to finish before the state is checked.
    picker->Hide();
    picker->Hide();
    Frames(kFramesToClose);
    EXPECT_FALSE(picker->IsShowUp());
    EXPECT_FALSE(picker->isAnimating);
    EXPECT_FALSE(Open());
    Open("Daftar Outlet", {"Toko Makmur"});
    EXPECT_EQ(Listed(), Names{"Toko Makmur"});
}

TEST_F(SelectionManagerTest, ALongListScrollsAndOpensAtTheTop) {
    Names many;
    for (int i = 1; i <= 30; ++i) many.push_back("Outlet " + std::to_string(i));
    Open("Daftar Outlet", many);
    auto* scroll = picker->parentList->parent()->GetComponent<eui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Confirms that 30 rows are taller than the view; otherwise there would be nothing to scroll
    // and the check at the end would prove nothing.
    EXPECT_GT(picker->parentList->transform().rect().height, scroll->transform().rect().height);
    // Position 0 is the bottom and 1 the top, so the list is closed while scrolled to its end and
    // the next Show has to bring it back up.
    scroll->SetNormalizedPosition({0, 0});
    picker->Hide();
    Frames(kFramesToClose);
    Open("Daftar Outlet", many);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(Listed().front(), "Outlet 1");
}

// A row the caller built without a button is still listed; only the close on select cannot be wired.
TEST_F(SelectionManagerTest, ARowWithoutAButtonIsListedAndLogged) {
    engine::Log::ClearRecent();
    SelectionOptions options;
    engine::GameObject& plain = Box("Polos", {0, 0, 400, 120});
    ASSERT_TRUE(options.Add("Polos", &plain));
    picker->Show("", options, true, true);
    Frames(kFramesToOpen);
    // The missing button is only logged: the row is still moved from the canvas into the list.
    EXPECT_EQ(plain.parent(), picker->parentList.Get());
    EXPECT_TRUE(engine::Log::Contains("'Polos' has no button"));
}

}  // namespace
