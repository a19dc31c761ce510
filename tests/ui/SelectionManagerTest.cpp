// The option picker on its real template, frame by frame: rows placed in the order handed over, the search
// filter as it is typed, choosing a row, the grow and shrink timing, the background tap, the instance that
// goes with its screen, and lists that are empty, shown twice or hold rows that are gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "templates/ui/SelectionTemplates.h"
#include "ui/SelectionManager.h"
#include "ui/SelectionOptions.h"

namespace {

namespace eui = engine::ui;
using quil::ui::SelectionManager;
using quil::ui::SelectionOptions;
using Names = std::vector<std::string>;

// Counted from a Show or Hide between frames (or from the frame of the tap that asked for it). The first
// frame ends the one-frame wait (the layout fix, or the rows' removal) and takes the first step of the scale;
// the scale's 15 (0.25 s) or 9 (0.15 s) steps are followed by a frame in which its clock reaches the end
// and one in which the end callback runs.
constexpr int kFramesToOpen = 17;
constexpr int kFramesToClose = 11;

class SelectionManagerTest : public ui_test::UiFixture {
protected:
    SelectionManagerTest() {
        templates::RegisterSelectionTemplates();
        picker = SelectionManager::Instance();
        Frames();
    }

    // Rows as a caller builds them: from the option template under its own screen, each with its handler.
    SelectionOptions Options(const Names& names) {
        SelectionOptions options;
        auto* prototype = engine.templates().Load(templates::kSelectionOptionPath);
        for (const std::string& name : names) {
            engine::GameObject& row = engine.Instantiate(*prototype, canvas);
            row.Find("PanelText/Label1")->GetComponent<eui::Text>()->SetText(name);
            engine::GameObject* self = &row;
            row.GetComponent<eui::Button>()->onClick.AddListener([this, name, self] {
                chosen.push_back(name);
                shownWhenChosen = picker->IsShowUp();
                removedWhenChosen = self->IsDestroyPending();
            });
            EXPECT_TRUE(options.Add(name, &row));
        }
        return options;
    }
    void Open(const std::string& title, const Names& names, bool disableOutside = true) {
        picker->Show(title, Options(names), disableOutside, true);
        Frames(kFramesToOpen);
        ASSERT_TRUE(picker->IsShowUp());
    }
    std::string Label(const engine::GameObject& row) const {
        auto* label = row.Find("PanelText/Label1");
        return label ? label->GetComponent<eui::Text>()->text() : row.name();
    }
    // The labels of the rows the list shows, top to bottom.
    Names Listed() const {
        Names names;
        for (auto& row : picker->parentList->children())
            if (row->activeSelf() && !row->IsDestroyPending()) names.push_back(Label(*row));
        return names;
    }
    engine::GameObject* Row(const std::string& label) const {
        for (auto& row : picker->parentList->children())
            if (Label(*row) == label) return row.get();
        return nullptr;
    }
    engine::Vector2 Centre(const engine::GameObject& object) const {
        return object.transform().WorldRect().center();
    }
    engine::GameObject& Panel() const { return *picker->gameObject().Find("Popup/PanelPopup"); }
    float Height() const { return Panel().transform().localScale().y; }
    bool Open() const { return picker->popup->activeSelf(); }

    SelectionManager* picker = nullptr;
    Names chosen;
    bool shownWhenChosen = false;
    bool removedWhenChosen = false;
};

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
    EXPECT_EQ(picker->dontDestroyThis.size(), Panel().childCount());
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
    options.Find("Apotek Sehat")->transform().SetLocalScale({2, 2, 1});
    picker->Show("Daftar Outlet", options, true, true);
    EXPECT_EQ(Listed(), (Names{"Toko Makmur", "Warung Bu Sri", "Apotek Sehat"}));  // not sorted
    EXPECT_EQ(options.Find("Apotek Sehat")->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(Open());  // the layout is fixed first
    EXPECT_EQ(picker->titleTxt->text(), "Daftar Outlet");
    EXPECT_TRUE(picker->panelTitle->activeSelf());

    Frames();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(picker->isAnimating);
    EXPECT_NEAR(Height(), 1 / 15.0f, 1e-4f);
    for (int frame = 2; frame < kFramesToOpen; ++frame) {
        Frames();
        EXPECT_FALSE(picker->IsShowUp()) << frame;
    }
    Frames();
    EXPECT_TRUE(picker->IsShowUp());
    EXPECT_FALSE(picker->isAnimating);
    EXPECT_EQ(Height(), 1);

    // Laid out top to bottom, the first row at the top of the list.
    float top = picker->parentList->parent()->transform().WorldRect().yMax();
    EXPECT_NEAR(Row("Toko Makmur")->transform().WorldRect().yMax(), top, 1);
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
    for (const Case& c : cases) {
        picker->searchIF->SetText(c.keyword);
        EXPECT_EQ(Listed(), c.shown) << "'" << c.keyword << "'";
    }
}

TEST_F(SelectionManagerTest, TypingFiltersAsEachFrameArrivesAndClearingRestoresTheOrder) {
    const Names all{"Bandung", "Bekasi", "Bogor", "Depok", "Cirebon"};
    Open("Daftar Kota/Kabupaten", all);
    Tap(Centre(picker->searchIF->gameObject()));
    ASSERT_TRUE(picker->searchIF->isFocused());
    Type("B");
    EXPECT_EQ(Listed(), (Names{"Bandung", "Bekasi", "Bogor", "Cirebon"}));
    Type("O");
    EXPECT_EQ(Listed(), (Names{"Bogor", "Cirebon"}));
    Type("g");
    EXPECT_EQ(Listed(), Names{"Bogor"});
    Type("", {engine::Key::Backspace, engine::Key::Backspace, engine::Key::Backspace});
    EXPECT_EQ(Listed(), all);
}

TEST_F(SelectionManagerTest, ChoosingARowRunsTheHandlerThenClosesAndDestroysTheRows) {
    Open("Daftar Provinsi", {"Jawa Barat", "Jawa Tengah", "Bali"});
    picker->searchIF->SetText("jawa");
    engine::Ref<engine::GameObject> chosenRow = Row("Jawa Tengah");
    engine::Ref<engine::GameObject> otherRow = Row("Bali");
    Tap(Centre(*chosenRow));
    EXPECT_EQ(chosen, Names{"Jawa Tengah"});
    EXPECT_TRUE(shownWhenChosen);  // the caller's handler runs first, before the Hide
    EXPECT_FALSE(removedWhenChosen);
    EXPECT_FALSE(chosenRow);  // the tap's frame ended with the rows gone
    EXPECT_FALSE(otherRow);

    int frames = 0;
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
    EXPECT_EQ(chosen, Names{"Jawa Tengah"});

    // Opened again: an empty search field and every new row.
    Open("Daftar Kota/Kabupaten", {"Bandung", "Bogor"});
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
    EXPECT_NEAR(Height(), 1 - 1 / 9.0f, 1e-4f);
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
        EXPECT_EQ(picker->IsShowUp(), disableOutside);
        EXPECT_TRUE(chosen.empty());
        picker->Hide();
        Frames(kFramesToClose);
        EXPECT_FALSE(picker->IsShowUp());
    }
}

TEST_F(SelectionManagerTest, ShowTwiceListsBothSetsAndFiltersOnlyTheNewOnes) {
    Open("Daftar Kelurahan", {"Dago", "Lebakgede"});
    picker->Show("Daftar Kelurahan", Options({"Dagoan", "Sekeloa"}), true, true);
    Frames(kFramesToOpen);
    EXPECT_EQ(Listed(), (Names{"Dago", "Lebakgede", "Dagoan", "Sekeloa"}));
    picker->searchIF->SetText("ke");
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
        EXPECT_EQ(picker->panelTitle->activeSelf(), !title.empty());
        EXPECT_TRUE(picker->searchIF->gameObject().activeInHierarchy());
        picker->searchIF->SetText("apa");  // nothing to filter, nothing said
        EXPECT_FALSE(picker->panelNotice->activeSelf());
        picker->Hide();
        Frames(kFramesToClose);
        EXPECT_FALSE(picker->IsShowUp());
    }
}

TEST_F(SelectionManagerTest, RowsThatAreGoneOrTakenTwiceAreLeftOut) {
    engine::Log::ClearRecent();
    SelectionOptions options = Options({"Grosir", "Eceran", "Modern"});
    engine::GameObject& twin = engine::GameObject::Create("Twin", canvas);
    EXPECT_FALSE(options.Add("Grosir", &twin));  // the first row keeps the text
    EXPECT_FALSE(options.Add("Kosong", nullptr));
    EXPECT_EQ(options.size(), 3u);
    engine.DestroyImmediate(*options.Find("Eceran"));

    picker->Show("Daftar Kategori", options, true, true);
    Frames(kFramesToOpen);
    EXPECT_EQ(Listed(), (Names{"Grosir", "Modern"}));
    EXPECT_EQ(twin.parent(), canvas);
    EXPECT_TRUE(engine::Log::Contains("'Eceran' is gone"));
    picker->searchIF->SetText("e");  // the filter steps over the missing row
    EXPECT_EQ(Listed(), Names{"Modern"});
}

TEST_F(SelectionManagerTest, HideWhileClosedLeavesItClosedAndReady) {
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
    EXPECT_GT(picker->parentList->transform().rect().height, scroll->transform().rect().height);
    scroll->SetNormalizedPosition({0, 0});
    picker->Hide();
    Frames(kFramesToClose);
    Open("Daftar Outlet", many);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(Listed().front(), "Outlet 1");
}

// A list of hundreds: rows far from the view are not live, yet every row is laid out exactly where a plain
// list would put it once it is scrolled to, can be tapped there, and goes with the others on a choice.
class LongSelectionTest : public SelectionManagerTest {
protected:
    static constexpr int kRows = 400;
    static constexpr float kBottomMargin = 48;  // the list's own padding below the last row

    void SetUp() override {
        Names many;
        for (int i = 1; i <= kRows; ++i) many.push_back("Outlet " + std::to_string(i));
        Open("Daftar Outlet", many);
        content = picker->parentList.Get();
        scroll = content->parent()->GetComponent<eui::ScrollRect>();
        rowHeight = Row("Outlet 1")->transform().rect().height;
        ASSERT_GT(rowHeight, 0);
    }
    float ContentTop() const { return content->transform().WorldRect().yMax(); }
    float ViewHeight() const { return content->parent()->transform().rect().height; }
    // How far below the content's top edge `row` was laid out.
    float TopOf(const engine::GameObject& row) const {
        return ContentTop() - row.transform().WorldRect().yMax();
    }
    void ScrollTo(float y) {
        content->transform().SetAnchoredPosition({content->transform().anchoredPosition().x, y});
        Frames();
    }
    // Every row that overlaps the view is live and at its place in the whole list.
    void ExpectViewFilled(float scrollTop) {
        int firstInView = static_cast<int>(scrollTop / rowHeight);
        int lastInView = std::min(kRows - 1, static_cast<int>((scrollTop + ViewHeight()) / rowHeight));
        for (int i = firstInView; i <= lastInView; ++i) {
            engine::GameObject* row = Row("Outlet " + std::to_string(i + 1));
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(row->activeInHierarchy()) << "row " << i << " at " << scrollTop;
            EXPECT_NEAR(TopOf(*row), static_cast<float>(i) * rowHeight, 0.5f)
                << "row " << i << " at " << scrollTop;
        }
    }

    engine::GameObject* content = nullptr;
    eui::ScrollRect* scroll = nullptr;
    float rowHeight = 0;
};

TEST_F(LongSelectionTest, OnlyRowsNearTheViewAreLiveAndEachIsPlacedExactlyWhenScrolledTo) {
    EXPECT_EQ(picker->rows().size(), static_cast<size_t>(kRows));
    EXPECT_EQ(content->childCount(), static_cast<size_t>(kRows)) << "every row is the list's, in order";
    EXPECT_GT(static_cast<float>(picker->rows().liveCount()), ViewHeight() / rowHeight);
    EXPECT_LT(picker->rows().liveCount(), 60u);
    EXPECT_NEAR(content->transform().rect().height, kRows * rowHeight + kBottomMargin, 0.5f)
        << "the scroll range is the whole list's";
    ExpectViewFilled(0);

    const float end = kRows * rowHeight + kBottomMargin - ViewHeight();
    for (float y = 0; y < end; y += 700) {
        ScrollTo(y);
        ExpectViewFilled(y);
        EXPECT_LT(picker->rows().liveCount(), 60u);
    }
    // Dragged by a finger, the list goes on showing its rows in place.
    ScrollTo(end);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
    engine::Vector2 middle = Centre(*content->parent());
    Drag(middle, {middle.x, middle.y - 900});
    Frames();
    ExpectViewFilled(content->transform().anchoredPosition().y);

    // A row reached by scrolling is tapped like any other; the choice takes every row with it.
    ScrollTo(end);
    engine::Ref<engine::GameObject> last = Row("Outlet 400"), first = Row("Outlet 1");
    ASSERT_TRUE(last->activeInHierarchy());
    EXPECT_FALSE(first->activeInHierarchy()) << "far above the view";
    Tap(Centre(*last));
    EXPECT_EQ(chosen, Names{"Outlet 400"});
    EXPECT_FALSE(last);
    EXPECT_FALSE(first);
}

TEST_F(LongSelectionTest, AFilterOnAScrolledListShowsTheMatchesInOrderFromTheirFirst) {
    ScrollTo(300 * rowHeight);
    picker->searchIF->SetText("outlet 39");
    const Names matches{"Outlet 39",  "Outlet 390", "Outlet 391", "Outlet 392", "Outlet 393", "Outlet 394",
                        "Outlet 395", "Outlet 396", "Outlet 397", "Outlet 398", "Outlet 399"};
    EXPECT_EQ(Listed(), matches);
    Frames(2);
    EXPECT_NEAR(content->transform().rect().height, 11 * rowHeight + kBottomMargin, 0.5f);
    for (size_t i = 0; i < matches.size(); ++i)
        EXPECT_NEAR(TopOf(*Row(matches[i])), static_cast<float>(i) * rowHeight, 0.5f) << matches[i];
    float viewBottom = content->parent()->transform().WorldRect().y;
    EXPECT_GE(Row("Outlet 399")->transform().WorldRect().y, viewBottom - 0.5f) << "brought back into view";

    picker->searchIF->SetText("");
    Frames();
    EXPECT_NEAR(content->transform().rect().height, kRows * rowHeight + kBottomMargin, 0.5f);
    ExpectViewFilled(content->transform().anchoredPosition().y);
}

// Rows of two heights, taller ones with an address over several lines: scrolled to from the far end, the rows
// above the view are learnt as they come near it, and what is in view never jumps.
TEST_F(SelectionManagerTest, RowsOfUnequalHeightsKeepStillInViewAsTheyAreMeasured) {
    SelectionOptions options;
    auto* prototype = engine.templates().Load(templates::kSelectionOptionPath);
    for (int i = 1; i <= 200; ++i) {
        engine::GameObject& row = engine.Instantiate(*prototype, canvas);
        std::string name = "Outlet " + std::to_string(i);
        row.Find("PanelText/Label1")->GetComponent<eui::Text>()->SetText(name);
        std::string words;
        for (int w = 0; w < 12; ++w) words += "Jalan Merdeka ";
        if (i % 3 == 0) row.Find("PanelText/Label2")->GetComponent<eui::Text>()->SetText(words);
        ASSERT_TRUE(options.Add(name, &row));
    }
    picker->Show("Daftar Outlet", options, true, true);
    Frames(kFramesToOpen);
    engine::GameObject& content = *picker->parentList;
    const float plain = Row("Outlet 1")->transform().rect().height;
    const float tall = Row("Outlet 3")->transform().rect().height;
    ASSERT_GT(tall, plain + 10) << "the long address wraps";

    auto* scroll = content.parent()->GetComponent<eui::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    Frames(2);
    const engine::Rect view = content.parent()->transform().WorldRect();
    // Up towards the top in steps, watching a row in view: it moves with the content and nothing else.
    for (int step = 0; step < 200 && content.transform().anchoredPosition().y > 1; ++step) {
        engine::GameObject* watched = nullptr;
        for (auto& row : content.children())
            if (row->activeInHierarchy() && row->transform().WorldRect().center().y > view.center().y) {
                watched = row.get();
                break;
            }
        ASSERT_NE(watched, nullptr);
        float before = watched->transform().WorldRect().y;
        float by = std::min(250.0f, content.transform().anchoredPosition().y);
        content.transform().SetAnchoredPosition({0, content.transform().anchoredPosition().y - by});
        Frames();
        EXPECT_NEAR(watched->transform().WorldRect().y, before - by, 0.5f)
            << watched->name() << " step " << step;
        // The live rows follow one another without gaps or overlaps.
        const engine::GameObject* above = nullptr;
        for (auto& row : content.children()) {
            if (!row->activeInHierarchy()) continue;
            if (above) {
                EXPECT_NEAR(row->transform().WorldRect().yMax(), above->transform().WorldRect().y, 0.5f);
            }
            above = row.get();
        }
    }
    EXPECT_NEAR(Row("Outlet 1")->transform().WorldRect().yMax(), view.yMax(), 0.5f)
        << "the first row heads the list";
    // Every row has been near the view by now, so the scroll range is exact.
    float total = 48;  // the list's own padding below the last row
    for (auto& row : content.children()) total += row->transform().rect().height;
    EXPECT_NEAR(content.transform().rect().height, total, 1);
}

// A row the caller built without a button is still listed; only the close on select cannot be wired.
TEST_F(SelectionManagerTest, ARowWithoutAButtonIsListedAndLogged) {
    engine::Log::ClearRecent();
    SelectionOptions options;
    engine::GameObject& plain = Box("Polos", {0, 0, 400, 120});
    ASSERT_TRUE(options.Add("Polos", &plain));
    picker->Show("", options, true, true);
    Frames(kFramesToOpen);
    EXPECT_EQ(plain.parent(), picker->parentList.Get());
    EXPECT_TRUE(engine::Log::Contains("'Polos' has no button"));
}

}  // namespace
