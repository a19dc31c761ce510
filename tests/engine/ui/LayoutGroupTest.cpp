/*
 * Checks where vertical and horizontal groups put their children for many combinations of
 * settings, and what sizes a group reports for itself. Each placement case is a row of data: Build
 * turns it into a panel with a group and its probes, and Check builds all the rows, runs Frames
 * once and compares each child's box. The two placement tests share this path and differ in the
 * group type passed as template argument. The last test builds its panel by hand and reads the
 * group's totals.
 */
#include <string>
#include <vector>

#include "LayoutTestFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using namespace layout_test;

namespace {

struct ChildSpec {
    LayoutSizes width;
    LayoutSizes height;
    Vector2 ownSize;  // its size delta: what the group keeps when it does not control the size
    // Used for room only in the cases that switch child scale on; a scaled child's expected box
    // has its scaled size.
    Vector2 scale{1, 1};
};

// The case tables fill this by position: control width and height, expand width and height, then
// reverse, then scale. Reordering the fields would silently change the cases.
struct Flags {
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    bool reverse = false;
    bool scale = false;  // childScaleWidth and childScaleHeight
};

struct GroupCase {
    std::string name;
    Vector2 groupSize;
    TextAnchor alignment;
    Flags flags;
    std::vector<ChildSpec> children;
    // One box for each child, in child order even when the arrangement is reversed.
    std::vector<Box> expected;
};

class LayoutGroupTest : public LayoutFixture {
protected:
    // Padding left 10, right 20, top 5, bottom 15 and spacing 10 in every case, so each case checks them.
    template <class Group>
    void Build(const GroupCase& c) {
        auto& panel = Panel(c.groupSize, c.name.c_str());
        auto& group = panel.AddComponent<Group>();
        group.SetPadding({10, 20, 5, 15});
        group.SetSpacing(10);
        group.SetChildAlignment(c.alignment);
        group.SetChildControlWidth(c.flags.controlWidth);
        group.SetChildControlHeight(c.flags.controlHeight);
        group.SetChildForceExpandWidth(c.flags.expandWidth);
        group.SetChildForceExpandHeight(c.flags.expandHeight);
        group.SetReverseArrangement(c.flags.reverse);
        group.SetChildScaleWidth(c.flags.scale);
        group.SetChildScaleHeight(c.flags.scale);
        for (auto& spec : c.children) {
            auto& probe = Probe(panel, spec.width, spec.height);
            // Set in every case, but it affects the result only on an axis the group does not
            // control.
            probe.transform().SetSizeDelta(spec.ownSize);
            probe.transform().SetLocalScale({spec.scale.x, spec.scale.y, 1});
        }
    }

    template <class Group>
    void Check(const std::vector<GroupCase>& cases) {
        // All panels are built before the single run, so panel i on the canvas belongs to case i.
        // Anything else added to the canvas beforehand would shift that match.
        for (auto& c : cases) Build<Group>(c);
        Frames();
        for (size_t i = 0; i < cases.size(); ++i) {
            GameObject& panel = *canvas.GetChild(i);
            // Stops before the loop below could read past the end of the expected boxes.
            ASSERT_EQ(panel.childCount(), cases[i].expected.size());
            for (size_t k = 0; k < panel.childCount(); ++k)
                EXPECT_TRUE(SameBox(Placement(*panel.GetChild(k)), cases[i].expected[k]))
                    << cases[i].name << ", child " << k;
        }
    }
};

constexpr Flags kControl{true, true, false, false};

TEST_F(LayoutGroupTest, VerticalPlacesChildrenAsTheFlagsSay) {
    // A: 20 min, 50 preferred high; B: 30 min, 40 preferred, 1 flexible high (B2: not flexible).
    // The inner width is 370 and the group 400 x 300, so a column of preferred heights leaves 180 spare.
    const ChildSpec a{{40, 100, -1}, {20, 50, -1}, {80, 50}};
    const ChildSpec b{{60, 200, -1}, {30, 40, 1}, {120, 40}};
    // With no flexible child nobody takes the spare 180, so the alignment moves the whole column:
    // at the bottom it starts at 5 + 180 = 185.
    const ChildSpec b2{{60, 200, -1}, {30, 40, -1}, {120, 40}};
    // Twice as high, it needs 100 instead of 50, which leaves 130 spare. B then gets 40 + 130 =
    // 170.
    const ChildSpec aScaled{a.width, a.height, a.ownSize, {1, 2}};
    // With expand height each child counts as at least 1 flexible, so the spare 180 is split 90
    // and 90: 140 and 130. Not controlled and centred, A's 50 sits in its share of 140 with 45
    // above it, at y = 50. In the group 100 high, 70 is left for both children: that is halfway
    // from the minimum sum 50 to the preferred sum 90, so each goes halfway, to 35 and 35. In the
    // group 60 high they keep 20 and 30 and run past the padding.
    Check<VerticalLayoutGroup>({
        {"control on, expand off: the flexible child takes the spare height",
         {400, 300},
         TextAnchor::UpperLeft,
         kControl,
         {a, b},
         {{10, 5, 100, 50}, {10, 65, 200, 220}}},
        {"expand width: every child takes the inner width",
         {400, 300},
         TextAnchor::UpperLeft,
         {true, true, true, false},
         {a, b},
         {{10, 5, 370, 50}, {10, 65, 370, 220}}},
        {"expand height: the spare height is shared by all",
         {400, 300},
         TextAnchor::UpperLeft,
         {true, true, false, true},
         {a, b},
         {{10, 5, 100, 140}, {10, 155, 200, 130}}},
        {"height not controlled, expand on: positions spread, sizes kept",
         {400, 300},
         TextAnchor::UpperLeft,
         {true, false, false, true},
         {a, b},
         {{10, 5, 100, 50}, {10, 155, 200, 40}}},
        {"the same, centred: each child centred in its share",
         {400, 300},
         TextAnchor::MiddleCenter,
         {true, false, false, true},
         {a, b},
         {{145, 50, 100, 50}, {95, 200, 200, 40}}},
        {"nothing controlled or expanded: own sizes, the column to the alignment",
         {400, 300},
         TextAnchor::LowerRight,
         {false, false, false, false},
         {a, b},
         {{300, 185, 80, 50}, {260, 245, 120, 40}}},
        {"no flexible child: the column goes to the alignment",
         {400, 300},
         TextAnchor::LowerLeft,
         kControl,
         {a, b2},
         {{10, 185, 100, 50}, {10, 245, 200, 40}}},
        {"below the preferred height: children shrink toward their minimum together",
         {400, 100},
         TextAnchor::UpperLeft,
         kControl,
         {a, b},
         {{10, 5, 100, 35}, {10, 50, 200, 35}}},
        {"below the minimum height: children keep their minimum",
         {400, 60},
         TextAnchor::UpperLeft,
         kControl,
         {a, b},
         {{10, 5, 100, 20}, {10, 35, 200, 30}}},
        {"reverse arrangement: the last child on top",
         {400, 300},
         TextAnchor::UpperLeft,
         {true, true, false, false, true},
         {a, b},
         {{10, 235, 100, 50}, {10, 5, 200, 220}}},
        {"child scale: a child twice as high takes twice the room",
         {400, 300},
         TextAnchor::UpperLeft,
         {true, true, false, false, false, true},
         {aScaled, b},
         {{10, 5, 100, 100}, {10, 115, 200, 170}}},
    });
}

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenAsTheFlagsSay) {
    // A: 40 min, 100 preferred wide; B: 60 min, 200 preferred, 1 flexible wide. The row of preferred widths
    // leaves 60 of the 400 spare; the inner height is 280.
    const ChildSpec a{{40, 100, -1}, {20, 50, -1}, {80, 50}};
    const ChildSpec b{{60, 200, 1}, {30, 40, -1}, {120, 40}};
    // Where widths are not controlled, the shares start from the children's own 80 and 120: that
    // leaves 160 spare, so the shares are 160 and 200, and A stands at the right of its share at
    // 10 + 160 - 80 = 90. In the group 230 wide, 190 is left for both, 45 percent of the way from
    // the minimum sum 100 to the preferred sum 300, so A gets 40 + 27 = 67 and B gets 60 + 63 =
    // 123.
    Check<HorizontalLayoutGroup>({
        {"control on, expand off: the flexible child takes the spare width",
         {400, 300},
         TextAnchor::UpperLeft,
         kControl,
         {a, b},
         {{10, 5, 100, 50}, {120, 5, 260, 40}}},
        {"expand both, centred: shares of the width, the inner height",
         {400, 300},
         TextAnchor::MiddleCenter,
         {true, true, true, true},
         {a, b},
         {{10, 5, 130, 280}, {150, 5, 230, 280}}},
        {"nothing controlled, expand on: own sizes at the right of their shares",
         {400, 300},
         TextAnchor::MiddleRight,
         {false, false, true, true},
         {a, b},
         {{90, 120, 80, 50}, {260, 125, 120, 40}}},
        {"below the preferred width: children shrink toward their minimum together",
         {230, 300},
         TextAnchor::UpperLeft,
         kControl,
         {a, b},
         {{10, 5, 67, 50}, {87, 5, 123, 40}}},
        {"reverse arrangement: the last child first",
         {400, 300},
         TextAnchor::UpperLeft,
         {true, true, false, false, true},
         {a, b},
         {{280, 5, 100, 50}, {10, 5, 260, 40}}},
    });
}

TEST_F(LayoutGroupTest, GroupsReportTheirChildrenAsTheirOwnSizes) {
    // Totals: along the axis the sum plus spacing and padding; across it the largest plus padding.
    auto& panel = Panel({400, 300});
    auto& group = panel.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 20, 5, 15});
    group.SetSpacing(10);
    Probe(panel, {40, 100, -1}, {20, 50, 2});
    Probe(panel, {60, 200, -1}, {30, 40, 1});
    // Larger than the others in every value, so if an inactive child were counted, each total
    // below would be off.
    auto& hidden = Probe(panel, {500, 500, 5}, {500, 500, 5});
    hidden.gameObject().SetActive(false);
    Frames();
    LayoutSizes h = group.GetLayoutSizes(Axis::Horizontal);
    LayoutSizes v = group.GetLayoutSizes(Axis::Vertical);
    // Across the axis the wider child counts: 60 + 30 of padding, and 200 + 30 for the preferred
    // width.
    EXPECT_FLOAT_EQ(h.min, 90);
    EXPECT_FLOAT_EQ(h.preferred, 230);
    EXPECT_FLOAT_EQ(h.flexible, 1) << "expand width counts every child as 1 flexible";
    // Along the axis the children add up: 20 + 30, one gap of 10 and 20 of padding. The preferred
    // heights give 50 + 40 + 30 = 120 in the same way.
    EXPECT_FLOAT_EQ(v.min, 80);
    EXPECT_FLOAT_EQ(v.preferred, 120);
    // Flexible weights add up along the axis, 2 + 1, whereas across it only the largest counts.
    EXPECT_FLOAT_EQ(v.flexible, 3);
}

}  // namespace
