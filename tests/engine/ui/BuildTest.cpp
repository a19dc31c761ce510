/*
 * Exercises the chained Node builder on a live engine: nodes go under a 1080 x 2400 canvas root,
 * take placement and components in one expression, and are then checked through the GameObjects
 * they wrap. The fixture adds the layout system before it creates the canvas, so the last test can
 * count rebuilds between frames. One helper component records whether it was awake when
 * configured, and the other reports a height that layout is never told about.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Build.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "fixtures/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Marker : Component {
    ENGINE_COMPONENT(Marker)
public:
    int value = 0;
    bool awakeBeforeConfigure = false;
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

// Wants a fixed height without telling layout when it changes, as a plain field set in a builder does.
struct Tall : Component, ILayoutElement {
    ENGINE_COMPONENT(Tall)
public:
    float height = 0;
    LayoutSizes GetLayoutSizes(Axis axis) const override {
        return axis == Axis::Vertical ? LayoutSizes{-1, height, -1} : LayoutSizes{};
    }
};

class BuildTest : public testing_support::EngineFixture {
protected:
    LayoutSystem& layout = engine.AddSystem<LayoutSystem>();
    // The position is half the size, which puts the bottom-left corner at the world origin; the
    // rectangles expected below rely on that.
    Node canvas = Node::Root("Canvas").Size({1080, 2400}).Position({540, 1200});
};

TEST_F(BuildTest, ChainsPlacementAndComponentsOnTheTree) {
    auto header = Node::Child(canvas, "Header")
                      .Anchors({0, 1}, {1, 1})
                      .Pivot({0.5f, 1})
                      .Size({0, 160})
                      .Position({0, -20});
    auto title = Node::Child(header.object(), "Title").Stretch(24, 8, 40, 16).Scale({2, 2, 1});
    auto hidden = Node::Child(header, "Hidden").Active(false);

    EXPECT_EQ(header.object().parent(), &canvas.object());
    EXPECT_EQ(canvas.object().Find("Header/Title"), &title.object());
    // Stretched across the top with no extra width it is 1080 wide; the pivot on its top edge sits
    // 20 below 2400, so it spans y 2220 to 2380.
    EXPECT_EQ(header.object().transform().WorldRect(), (Rect{0, 2400 - 20 - 160, 1080, 160}));
    EXPECT_EQ(title.object().transform().offsetMin(), (Vector2{24, 8}));
    EXPECT_EQ(title.object().transform().offsetMax(), (Vector2{-40, -16}));
    EXPECT_EQ(title.object().transform().rect().width, 1080 - 24 - 40);
    EXPECT_EQ(title.object().transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_FALSE(hidden.object().activeSelf());

    Marker* seen = nullptr;
    Node& same = title
                     .Add<Marker>([&](Marker& m) {
                         m.value = 7;
                         // Copied inside the callback, because by the end of the test the flag
                         // would be set whichever came first.
                         m.awakeBeforeConfigure = m.awoken;
                         seen = &m;
                     })
                     .Add<LayoutElement>();
    EXPECT_EQ(&same, &title);
    EXPECT_EQ(title.object().GetComponent<Marker>(), seen);
    EXPECT_EQ(seen->value, 7);
    EXPECT_TRUE(seen->awakeBeforeConfigure) << "a live object's component is awake when it is configured";
    EXPECT_NE(title.object().GetComponent<LayoutElement>(), nullptr);
}

TEST_F(BuildTest, ChildFindsExistingDescendantsAndReportsMissingOnes) {
    auto list = Node::Child(canvas, "List");
    auto row = Node::Child(list, "Row");
    Node::Child(row, "Text");
    EXPECT_EQ(&canvas.child("List/Row/Text").object(), row.object().Find("Text"));

    // Emptied first so that the message found can only come from the lookup that follows.
    Log::ClearRecent();
    auto made = list.child("Missing/Label");
    EXPECT_TRUE(Log::Contains("no child \"Missing/Label\""));
    EXPECT_EQ(made.object().name(), "Label");
    EXPECT_EQ(&list.child("Missing/Label").object(), &made.object()) << "created once, found after";
}

TEST_F(BuildTest, AddingAComponentAsksForLayout) {
    auto list =
        Node::Child(canvas, "List").Size({400, 1000}).Add<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
            // Without this the children could share out the 1000 units and First would not keep
            // its own 120.
            g.SetChildForceExpandHeight(false);
        });
    auto first = Node::Child(list, "First");
    auto second = Node::Child(list, "Second");
    Frames();
    // Read after the first frames have settled the tree, so the difference counts only what adding
    // Tall causes.
    uint64_t rebuilds = layout.rebuildCount();
    first.Add<Tall>([](Tall& t) { t.height = 120; });
    Frames();
    EXPECT_EQ(layout.rebuildCount(), rebuilds + 1);
    EXPECT_FLOAT_EQ(second.object().transform().WorldRect().yMax(),
                    list.object().transform().WorldRect().yMax() - 120);
}

}  // namespace
