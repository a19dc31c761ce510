/*
 * Checks how anchors, pivot, offsets, scale and rotation turn into rectangles and positions, using
 * numbers that can be worked out by hand. The objects under test hang below one root whose lower
 * left corner is the world origin, so with y pointing up the top edge is at 2400.
 */
#include <gtest/gtest.h>

#include "fixtures/EngineFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public testing_support::EngineFixture {
protected:
    // A root the size of the reference screen, its pivot at the centre, so world space is screen pixels.
    GameObject& screen = []() -> GameObject& {
        // Runs as a member initializer, after the base fixture is constructed. With the pivot at
        // the centre, half the size as position (540, 1200) puts the lower left corner at (0, 0).
        auto& s = GameObject::Create("Canvas");
        s.transform().SetSizeDelta({1080, 2400});
        s.transform().SetAnchoredPosition({540, 1200});
        return s;
    }();
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    auto& bar = GameObject::Create("Bar", &screen);
    auto& t = bar.transform();
    t.SetAnchors({0, 1}, {1, 1});  // across the top
    t.SetPivot({0.5f, 1});
    // With stretched anchors the size is added to the parent's: width 1080 - 40 = 1040. The
    // vertical anchors coincide, so the height is simply 200. The top lies at 2400 - 10 = 2390 and
    // the bottom at 2190.
    t.SetSizeDelta({-40, 200});
    t.SetAnchoredPosition({0, -10});
    EXPECT_EQ(t.rect(), (Rect{-520, -200, 1040, 200}));
    EXPECT_EQ(t.WorldRect(), (Rect{20, 2190, 1040, 200}));
    EXPECT_EQ(t.offsetMin(), (Vector2{20, -210}));
    EXPECT_EQ(t.offsetMax(), (Vector2{-20, -10}));

    // Zero offsets put both corners on their anchors; as both anchors lie on the top edge, the
    // height collapses to 0.
    t.SetOffsetMin({0, 0});
    t.SetOffsetMax({0, 0});
    EXPECT_EQ(t.WorldRect(), (Rect{0, 2400, 1080, 0}));
    t.Stretch();
    EXPECT_EQ(t.WorldRect(), (Rect{0, 0, 1080, 2400}));
}

TEST_F(RectTransformTest, WorldPositionRoundTripsThroughScaledParents) {
    auto& panel = GameObject::Create("Panel", &screen);
    panel.transform().SetLocalScale({2, 2, 1});
    panel.transform().SetAnchoredPosition({100, 0});
    auto& child = GameObject::Create("Child", &panel);
    child.transform().SetAnchoredPosition({10, 10});
    EXPECT_EQ(child.transform().position(), (Vector3{540 + 100 + 20, 1200 + 20, 0}));

    // Setting a world position has to undo the parent's place and scale: (540 - 640) / 2 = -50 and
    // (0 - 1200) / 2 = -600.
    child.transform().SetPosition({540, 0, 0});
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_EQ(child.transform().anchoredPosition(), (Vector2{-50, -600}));
}

TEST_F(RectTransformTest, RotationTurnsCornersCounterClockwise) {
    auto& box = GameObject::Create("Box", &screen);
    box.transform().SetSizeDelta({100, 50});
    box.transform().SetLocalRotationZ(90);
    // WorldRect is the upright box around the turned corners, so 100 by 50 becomes 50 by 100,
    // within a tolerance for the rounding in the rotation.
    Rect r = box.transform().WorldRect();
    EXPECT_NEAR(r.width, 50, 1e-3);
    EXPECT_NEAR(r.height, 100, 1e-3);
}

TEST_F(RectTransformTest, InsetFromParentEdgePlacesAtTheTop) {
    auto& row = GameObject::Create("Row", &screen);
    row.transform().SetPivot({0, 1});
    // The flag chooses the far edge, here the top: 30 down from 2400 and 120 high gives a bottom
    // of 2250. The horizontal call passes false and measures its 8 from the left.
    row.transform().SetInsetAndSizeFromParentEdge(Axis::Vertical, true, 30, 120);
    row.transform().SetInsetAndSizeFromParentEdge(Axis::Horizontal, false, 8, 500);
    EXPECT_EQ(row.transform().WorldRect(), (Rect{8, 2400 - 30 - 120, 500, 120}));
}

}  // namespace
