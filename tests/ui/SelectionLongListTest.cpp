// The option picker with lists longer than its view: only the rows near the view are live, yet each is laid
// out where a plain list puts it once it is scrolled to, a filter on a scrolled list shows its matches, and
// rows of unequal heights hold still in view while the list learns their heights.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SelectionPickerFixture.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace picker_test;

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

}  // namespace
