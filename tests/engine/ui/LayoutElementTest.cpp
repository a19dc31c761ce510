/*
 * Checks how the sizes set on a LayoutElement combine with those of other components, and how a
 * vertical group places children from the result. The first test stacks three size sources on one
 * object and asks LayoutUtility directly, with no frame in between. The other two fill a 400 x 600
 * panel, run Frames() so that layout happens, and compare boxes measured from the panel's top-left
 * corner. Each then changes one setting and runs Frames() again before it reads the new placement.
 */
#include <string>
#include <vector>

#include "LayoutTestFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using namespace layout_test;

namespace {

class LayoutElementTest : public LayoutFixture {};

TEST_F(LayoutElementTest, HighestPrioritySourceWinsPerValue) {
    struct Case {
        std::string name;
        LayoutSizes element;  // the LayoutElement's width values (priority 1 unless changed)
        LayoutSizes probe;    // another component's (priority 0)
        LayoutSizes expected;
        int elementPriority = 1;
        bool elementEnabled = true;
        // -1 stands for "not set" in all three values, so by default this probe has no say in the
        // result.
        LayoutSizes secondProbe{-1, -1, -1};  // a second priority-0 source
    };
    // Each value is resolved on its own. In the equal-priorities case the element outranks both
    // probes but sets nothing, so the probes decide: min max(20, 30) = 30, preferred max(50, 70) =
    // 70, flexible max(1, 0) = 1. That result mixes values from both probes. In the case before
    // the disabled one, the minimum of 80 comes from the element and lifts the probe's preferred
    // 50 to 80.
    const std::vector<Case> cases = {
        {"set values override the component's", {10, 100, 2}, {20, 200, 1}, {10, 100, 2}},
        {"unset values fall through to the component", {-1, -1, -1}, {20, 200, 1}, {20, 200, 1}},
        {"a minimum alone keeps the component's larger preferred size",
         {80, -1, -1},
         {20, 200, 1},
         {80, 200, 1}},
        {"the preferred size is never below the minimum", {80, -1, -1}, {20, 50, 1}, {80, 80, 1}},
        {"a disabled element counts as absent", {10, 100, 2}, {20, 200, 1}, {20, 200, 1}, 1, false},
        {"a lower priority loses", {10, 100, 2}, {20, 200, 1}, {20, 200, 1}, -1},
        {"equal priorities: the largest value", {-1, -1, -1}, {20, 50, 1}, {30, 70, 1}, 1, true, {30, 70, 0}},
        {"nothing set reads as 0", {-1, -1, -1}, {-1, -1, -1}, {0, 0, 0}},
    };
    for (auto& c : cases) {
        auto& object = GameObject::Create(c.name, &canvas);
        auto& element = object.AddComponent<LayoutElement>();
        element.SetMinWidth(c.element.min);
        element.SetPreferredWidth(c.element.preferred);
        element.SetFlexibleWidth(c.element.flexible);
        element.SetLayoutPriority(c.elementPriority);
        element.SetEnabled(c.elementEnabled);
        // Both probes keep their default priority 0, so they tie with each other and only the
        // element's priority varies between cases.
        object.AddComponent<SizeProbe>().width = c.probe;
        object.AddComponent<SizeProbe>().width = c.secondProbe;
        LayoutSizes got = LayoutUtility::GetLayoutSizes(object, Axis::Horizontal);
        EXPECT_FLOAT_EQ(got.min, c.expected.min) << c.name;
        EXPECT_FLOAT_EQ(got.preferred, c.expected.preferred) << c.name;
        EXPECT_FLOAT_EQ(got.flexible, c.expected.flexible) << c.name;
        // The single-value query has to agree with the combined one, including the raise to the
        // minimum.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(object, Axis::Horizontal), c.expected.preferred)
            << c.name;
    }
}

// The preferred heights take 200 of the panel's 600, leaving 400 to share. Weights 1 and 3 give A
// 100 + 100 = 200 and B 100 + 300 = 400, so B starts at 200.
TEST_F(LayoutElementTest, FlexibleWeightsShareTheSpareSpace) {
    auto& panel = Panel({400, 600});
    auto& group = panel.AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    auto& a = GameObject::Create("A", &panel).AddComponent<LayoutElement>();
    a.SetPreferredHeight(100);
    a.SetFlexibleHeight(1);
    auto& b = GameObject::Create("B", &panel).AddComponent<LayoutElement>();
    b.SetPreferredHeight(100);
    b.SetFlexibleHeight(3);
    Frames();
    EXPECT_TRUE(SameBox(Placement(a.gameObject()), {0, 0, 400, 200}));
    EXPECT_TRUE(SameBox(Placement(b.gameObject()), {0, 200, 400, 400}));

    // A changed setting lays the group out again by itself.
    b.SetFlexibleHeight(1);
    // With equal weights each child gets 200 of the spare 400, so both are 300 high and B starts
    // at 300.
    Frames();
    EXPECT_TRUE(SameBox(Placement(b.gameObject()), {0, 300, 400, 300}));
}

TEST_F(LayoutElementTest, LeftOutChildrenKeepTheirPlacesAndSiblingsCloseUp) {
    auto& panel = Panel({400, 600});
    auto& group = panel.AddComponent<VerticalLayoutGroup>();
    // The probes have no flexible height, so without forced expansion they stay at their preferred
    // 50 and the rest of the panel is left empty.
    group.SetChildForceExpandHeight(false);
    group.SetSpacing(10);
    auto& first = Probe(panel, {-1, -1, -1}, {-1, 50, -1}, "First");
    auto& ignored = Probe(panel, {-1, -1, -1}, {-1, 50, -1}, "Ignored");
    ignored.gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    // Unusual numbers set before the first layout, so that any write by the group would show in
    // the exact comparisons below.
    ignored.transform().SetSizeDelta({33, 44});
    ignored.transform().SetAnchoredPosition({7, 8});
    auto& inactive = Probe(panel, {-1, -1, -1}, {-1, 50, -1}, "Inactive");
    inactive.gameObject().SetActive(false);
    auto& disabledIgnore = Probe(panel, {-1, -1, -1}, {-1, 50, -1}, "DisabledIgnore");
    auto& off = disabledIgnore.gameObject().AddComponent<LayoutElement>();
    off.SetIgnoreLayout(true);
    // Disabling leaves the ignore flag set; the flag just stops counting.
    off.SetEnabled(false);
    auto& last = Probe(panel, {-1, -1, -1}, {-1, 50, -1}, "Last");
    Frames();
    EXPECT_TRUE(SameBox(Placement(first.gameObject()), {0, 0, 400, 50}));
    EXPECT_TRUE(SameBox(Placement(disabledIgnore.gameObject()), {0, 60, 400, 50}))
        << "a disabled LayoutElement does not take its object out";
    // Three children take part: 50 + 10 + 50 + 10 = 120. The ignored and the inactive one add
    // neither height nor spacing.
    EXPECT_TRUE(SameBox(Placement(last.gameObject()), {0, 120, 400, 50}));
    EXPECT_EQ(ignored.transform().sizeDelta(), (Vector2{33, 44}));
    EXPECT_EQ(ignored.transform().anchoredPosition(), (Vector2{7, 8}));
    EXPECT_EQ(ignored.transform().anchorMin(), (Vector2{0.5f, 0.5f})) << "an ignored child is not touched";

    // Taking part again, it is placed in child order.
    ignored.gameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(false);
    Frames();
    EXPECT_TRUE(SameBox(Placement(ignored.gameObject()), {0, 60, 400, 50}));
    // One more row and its gap push the last child down by 60, from 120 to 180.
    EXPECT_TRUE(SameBox(Placement(last.gameObject()), {0, 180, 400, 50}));
}

}  // namespace
