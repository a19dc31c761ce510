/*
 * Checks when the layout system lays groups out again, how much of a tree it visits and where the
 * objects end up. The fixture's list of three rows settles in its first frame; a test then changes
 * something, runs frames and reads placements from the parent's top-left corner. Two counters show
 * the cost: the system's rebuild count, and how often the probes were asked for their sizes. A
 * change only marks a root, so a frame must run before new placements can be read, except after
 * ForceRebuild, which works at once.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LayoutTestFixture.h"
#include "engine/Templates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using namespace layout_test;

namespace {

// Starts each test from a settled list: rows 400 wide and 50 high at 0, 50 and 100 from the top,
// with no root left marked.
class LayoutSystemTest : public LayoutFixture {
protected:
    // A list of three rows, each a horizontal group holding one cell, laid out once.
    void SetUp() override {
        auto& list = Panel({400, 1000}, "List");
        list.AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        for (int i = 0; i < 3; ++i) {
            auto& row = GameObject::Create("Row", &list);
            // Not expanding its cells' height, the row is not flexible in height either.
            row.AddComponent<HorizontalLayoutGroup>().SetChildForceExpandHeight(false);
            // The middle number is the preferred size. The cell prefers a width of 100 but ends up
            // 400 wide, as its row still expands children across.
            cells[i] = &Probe(row, {-1, 100, -1}, {-1, 50, -1}, "Cell");
        }
        this->list = &list;
        Frames();
    }
    int Queries() const { return cells[0]->queries + cells[1]->queries + cells[2]->queries; }

    GameObject* list = nullptr;
    SizeProbe* cells[3] = {};
};

// Laying out writes to transforms, which could itself pass for a change. A root would then stay
// marked and be rebuilt frame after frame, so both counters must stand still.
TEST_F(LayoutSystemTest, QuietFramesDoNoLayout) {
    EXPECT_EQ(layout.dirtyCount(), 0u) << "what the layout writes marks nothing";
    uint64_t rebuilds = layout.rebuildCount();
    int queries = Queries();
    Frames(3);
    EXPECT_EQ(layout.rebuildCount(), rebuilds);
    EXPECT_EQ(Queries(), queries);

    // Moving an object outside any layout marks nothing either.
    auto& loose = GameObject::Create("Loose", &canvas);
    Frames();
    rebuilds = layout.rebuildCount();
    loose.transform().SetAnchoredPosition({5, 5});
    EXPECT_EQ(layout.dirtyCount(), 0u);
    Frames();
    EXPECT_EQ(layout.rebuildCount(), rebuilds);
}

TEST_F(LayoutSystemTest, OneChangeDeepInTheTreeRelayoutsTheRootOnce) {
    uint64_t rebuilds = layout.rebuildCount();
    cells[1]->Change({-1, 100, -1}, {-1, 70, -1});
    cells[1]->Change({-1, 100, -1}, {-1, 80, -1});
    EXPECT_EQ(layout.dirtyCount(), 1u) << "both changes mark the list, the root above the rows";
    Frames();
    EXPECT_EQ(layout.rebuildCount(), rebuilds + 1);
    // The second call wins: row 1 grows from 50 to 80, so row 2 starts at 50 + 80 = 130.
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(1)), {0, 50, 400, 80}));
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(2)), {0, 130, 400, 50}));
    Frames();
    EXPECT_EQ(layout.rebuildCount(), rebuilds + 1);
}

// An inactive row takes no room but keeps its child index: with row 0 off, row 1 moves to the top
// and is still child 1.
TEST_F(LayoutSystemTest, ActivationAndChildrenChangesRelayout) {
    list->GetChild(0)->SetActive(false);
    Frames();
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(1)), {0, 0, 400, 50}));

    // A copy of a row is placed in its first frame, and its own group lays out its cell.
    auto& copy = engine.Instantiate(*list->GetChild(2), list);
    Frames();
    // Row 0 is off, so rows 1 and 2 fill 0 to 100 and the copy, added last, starts at 100.
    EXPECT_TRUE(SameBox(Placement(copy), {0, 100, 400, 50}));
    EXPECT_TRUE(SameBox(Placement(*copy.GetChild(0)), {0, 0, 400, 50}));

    list->GetChild(0)->SetActive(true);
    copy.SetAsFirstSibling();
    Frames();
    EXPECT_TRUE(SameBox(Placement(copy), {0, 0, 400, 50}));
    // The order is now copy, row 0, row 1, row 2, so child 3 is the original row 2, at 3 * 50.
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(3)), {0, 150, 400, 50}));

    engine.Destroy(copy);
    Frames();  // the row goes at the end of this frame; the next lays out without it
    Frames();
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(2)), {0, 100, 400, 50}));
}

TEST_F(LayoutSystemTest, GroupSettingsRelayoutAsTheyChange) {
    // Switching height control off and on again, as a script nudging a list does.
    auto& group = *list->GetComponent<VerticalLayoutGroup>();
    // With height control off the group still places the rows but takes their heights as they are,
    // so row 0's 30 puts row 1 at 30. Switched on again, it sets row 0 back to the 50 its cell
    // prefers.
    group.SetChildControlHeight(false);
    list->GetChild(0)->transform().SetSizeDelta({400, 30});
    Frames();
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(1)), {0, 30, 400, 50})) << "rows keep their own heights";
    group.SetChildControlHeight(true);
    Frames();
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(1)), {0, 50, 400, 50}));
}

TEST_F(LayoutSystemTest, AResizedParentRelayoutsTheGroupsInside) {
    // A panel stretched over a plain parent: its group hears of the resize only through its own size.
    auto& frame = Panel({300, 300}, "Frame");
    auto& inner = GameObject::Create("Inner", &frame);
    inner.AddComponent<VerticalLayoutGroup>();
    auto& cell = Probe(inner, {-1, -1, -1}, {-1, 40, -1});
    Frames();
    EXPECT_FLOAT_EQ(cell.transform().rect().width, 100) << "anchors that meet: its own size";
    inner.transform().Stretch();
    Frames();
    EXPECT_FLOAT_EQ(cell.transform().rect().width, 300);
    // Read once the stretch has settled, so the resize alone accounts for the one rebuild. Only
    // the parent's size is written, yet the inner rectangle grows from 300 to 500.
    uint64_t rebuilds = layout.rebuildCount();
    frame.transform().SetSizeDelta({500, 300});
    Frames();
    EXPECT_FLOAT_EQ(cell.transform().rect().width, 500);
    EXPECT_EQ(layout.rebuildCount(), rebuilds + 1);
}

// What one change lays out again in the list of three rows: the rows it reached, and no other.
struct IncrementalCase {
    std::string name;
    // May run frames itself. The query counts are read before it is called, so questions asked in
    // those frames count too.
    std::function<void(GameObject& list, SizeProbe* cells[3])> change;
    std::vector<Box> rows;    // where the rows end up
    std::vector<Box> cells;   // where each row's cell ends up within its row
    std::vector<bool> asked;  // whether each row's cell was asked for its sizes again
};

// Placements alone would also pass if the whole list were laid out anew; the asked flags tell a
// partial pass from a full one.
TEST_F(LayoutSystemTest, OnlyWhatAChangeReachedIsLaidOutAgain) {
    const Box row0{0, 0, 400, 50}, row1{0, 50, 400, 50}, row2{0, 100, 400, 50}, cell{0, 0, 400, 50};
    const std::vector<IncrementalCase> cases = {
        {"a cell's content changes",
         [](GameObject&, SizeProbe* c[3]) {
             // Row 1 grows by 20 and pushes row 2 from 100 to 120. Row 2 moves but keeps its size,
             // so its cell is not asked.
             c[1]->Change({-1, 100, -1}, {-1, 70, -1});
         },
         {row0, {0, 50, 400, 70}, {0, 120, 400, 50}},
         {cell, {0, 0, 400, 70}, cell},
         {false, true, false}},
        {"a row goes and comes back",
         [this](GameObject& list, SizeProbe* [3]) {
             // Row 0 returns at its old size without its cell being asked, and the other rows only
             // move up and back.
             list.GetChild(0)->SetActive(false);
             Frames();
             EXPECT_TRUE(SameBox(Placement(*list.GetChild(1)), {0, 0, 400, 50})) << "while away";
             list.GetChild(0)->SetActive(true);
         },
         {row0, row1, row2},
         {cell, cell, cell},
         {false, false, false}},
        {"a cell changes while its row is inactive",
         [this](GameObject& list, SizeProbe* c[3]) {
             list.GetChild(0)->SetActive(false);
             // The change reaches a row that takes no part in layout just then. It must not be
             // lost: the row comes back 80 high, not 50.
             c[0]->Change({-1, 100, -1}, {-1, 80, -1});
             Frames();
             list.GetChild(0)->SetActive(true);
         },
         {{0, 0, 400, 80}, {0, 80, 400, 50}, {0, 130, 400, 50}},
         {{0, 0, 400, 80}, cell, cell},
         {true, false, false}},
        {"the list scrolls",
         [](GameObject& list, SizeProbe* [3]) {
             list.transform().SetAnchoredPosition({0, 300});
         },
         {row0, row1, row2},
         {cell, cell, cell},
         {false, false, false}},
        {"the list gets wider",
         [](GameObject& list, SizeProbe* [3]) {
             // The rows take their width from the list, so all three change size and lay out their
             // cells again.
             list.transform().SetSizeDelta({500, 1000});
         },
         {{0, 0, 500, 50}, {0, 50, 500, 50}, {0, 100, 500, 50}},
         {{0, 0, 500, 50}, {0, 0, 500, 50}, {0, 0, 500, 50}},
         {true, true, true}},
        {"the rows get taller only",
         [](GameObject& list, SizeProbe* [3]) {
             // The 1000 is shared out as 333.3 per row. The cells stay 50 high and centred, so
             // their top is 166.7 - 25 = 141.7.
             list.GetComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(true);
         },
         {{0, 0, 400, 1000.0f / 3}, {0, 1000.0f / 3, 400, 1000.0f / 3}, {0, 2000.0f / 3, 400, 1000.0f / 3}},
         {{0, 500.0f / 3 - 25, 400, 50}, {0, 500.0f / 3 - 25, 400, 50}, {0, 500.0f / 3 - 25, 400, 50}},
         {true, true, true}},
        {"a cell is put before a row's cell",
         [](GameObject& list, SizeProbe* [3]) {
             auto& row = *list.GetChild(2);
             auto& first = GameObject::Create("First", &row);
             first.AddComponent<SizeProbe>().width = {-1, 100, -1};
             // Both children prefer 100 and split the row's 400 evenly, so the old cell shrinks to
             // 200 and moves to 200. The checks below follow that old cell, not the new one.
             first.SetAsFirstSibling();
         },
         {row0, row1, row2},
         {cell, cell, {200, 0, 200, 50}},
         {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per case, with rows that centre their cells so that a new height shows.
        auto& list = Panel({400, 1000}, "List");
        list.AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        SizeProbe* cells[3];
        for (int i = 0; i < 3; ++i) {
            auto& row = GameObject::Create("Row", &list);
            auto& group = row.AddComponent<HorizontalLayoutGroup>();
            group.SetChildForceExpandHeight(false);
            group.SetChildAlignment(TextAnchor::MiddleLeft);
            cells[i] = &Probe(row, {-1, 100, -1}, {-1, 50, -1}, "Cell");
        }
        Frames();
        int before[3];
        // The first layout has already asked for sizes; only questions after this point count.
        for (int i = 0; i < 3; ++i) before[i] = cells[i]->queries;
        c.change(list, cells);
        Frames();
        for (int i = 0; i < 3; ++i) {
            GameObject& row = *list.GetChild(static_cast<size_t>(i));
            EXPECT_TRUE(SameBox(Placement(row), c.rows[i])) << "row " << i;
            EXPECT_TRUE(SameBox(Placement(cells[i]->gameObject()), c.cells[i])) << "cell of row " << i;
            // Compares whether the cell was asked, not how many times.
            EXPECT_EQ(cells[i]->queries > before[i], c.asked[i]) << "cell of row " << i;
        }
        engine.DestroyImmediate(list);
    }
}

// A text, an image or a layout element switched off by itself (its object stays active) stops reporting its
// size, and the rows below close up; switched on again, they make room once more.
TEST_F(LayoutSystemTest, ASizeSourceSwitchedOffOrOnByItselfRelayouts) {
    auto texture = std::make_shared<Texture>();
    texture->width = 100;
    texture->height = 40;
    // Each entry adds its component and returns it as a Component reference, so one loop can
    // switch any of them. The return type is spelled out because a lambda would otherwise return
    // by value.
    const std::vector<std::pair<std::string, std::function<Component&(GameObject&)>>> sources = {
        {"text", [](GameObject& o) -> Component& { return o.AddComponent<Text>("Toko"); }},
        {"image",
         [&](GameObject& o) -> Component& {
             auto& image = o.AddComponent<Image>();
             image.SetSprite({texture, {}, {0.5f, 0.5f}, 100});
             return image;
         }},
        {"layout element",
         [](GameObject& o) -> Component& {
             auto& element = o.AddComponent<LayoutElement>();
             element.SetPreferredHeight(40);
             return element;
         }},
    };
    for (auto& [name, add] : sources) {
        SCOPED_TRACE(name);
        auto& panel = Panel({400, 600}, "Sources");
        panel.AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        Component& source = add(GameObject::Create("Source", &panel));
        GameObject& below = Probe(panel, {-1, -1, -1}, {-1, 50, -1}, "Below").gameObject();
        Frames();
        // Read back from the layout, so the loop needs no number per source. Zero is ruled out
        // next, as on and off would then look the same.
        float height = source.transform().rect().height;
        ASSERT_GT(height, 0);
        EXPECT_TRUE(SameBox(Placement(below), {0, height, 400, 50}));

        source.SetEnabled(false);
        Frames();
        EXPECT_TRUE(SameBox(Placement(below), {0, 0, 400, 50}));
        source.SetEnabled(true);
        Frames();
        EXPECT_TRUE(SameBox(Placement(below), {0, height, 400, 50}));
        engine.DestroyImmediate(panel);
    }
}

TEST_F(LayoutSystemTest, ForceRebuildLaysOutAtOnce) {
    // Writing the fields skips Change, so no root is marked. ForceRebuild must still ask the cell
    // again, and without a frame: row 0 becomes 90 high and row 1 starts there.
    cells[0]->width = {-1, 100, -1};
    cells[0]->height = {-1, 90, -1};  // changed without telling anyone
    layout.ForceRebuild(*list);
    EXPECT_TRUE(SameBox(Placement(*list->GetChild(1)), {0, 90, 400, 50}));
}

TEST_F(LayoutSystemTest, TemplatesAndDestroyedRootsAreHarmless) {
    Templates::Register("Prefabs/Test/LayoutRow", [](GameObject& root) {
        root.AddComponent<HorizontalLayoutGroup>().SetChildForceExpandHeight(false);
        auto& cell = GameObject::Create("Cell", &root);
        cell.AddComponent<LayoutElement>().SetPreferredWidth(50);
        // Layout would overwrite this size in a live row, so finding it unchanged on the prototype
        // later shows that only the copy was laid out.
        cell.transform().SetSizeDelta({1, 1});
    });
    GameObject* prototype = engine.templates().Load("Prefabs/Test/LayoutRow");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(layout.dirtyCount(), 0u) << "a template is not live: nothing to lay out";

    auto& row = engine.Instantiate(*prototype, list);
    Frames();
    // Fourth in the list, after 3 * 50. Its cell sets a preferred width only, so the row has no
    // height.
    EXPECT_TRUE(SameBox(Placement(row), {0, 150, 400, 0}));
    EXPECT_FLOAT_EQ(row.GetChild(0)->transform().rect().width, 400);
    EXPECT_EQ(prototype->GetChild(0)->transform().sizeDelta(), (Vector2{1, 1}))
        << "the template is untouched";

    // A marked root destroyed before the layout pass is skipped.
    auto& doomed = Panel({100, 100}, "Doomed");
    doomed.AddComponent<VerticalLayoutGroup>();
    engine.DestroyImmediate(doomed);
    // Nothing is compared afterwards: the check is that the frame runs through with the root gone.
    Frames();
}

}  // namespace
