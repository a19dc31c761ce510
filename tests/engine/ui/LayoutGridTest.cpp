/*
 * Checks where a grid group puts its cells and what size it reports, for a free column count and
 * for fixed columns or rows. Tests start from the same helper, which makes a panel with a grid and
 * a given number of children, then change the grid's settings and run Frames before they read
 * placements. The expected numbers rest on a step of 110 across and 55 down, a cell plus its
 * spacing. The last test adds a fitter, so that the reported height becomes the panel's own.
 */
#include <string>
#include <vector>

#include "LayoutTestFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using namespace layout_test;

namespace {

using Corner = GridLayoutGroup::Corner;
using Constraint = GridLayoutGroup::Constraint;

class LayoutGridTest : public LayoutFixture {
protected:
    // 340 x 400 with padding 10, cells 100 x 50 with spacing 10 x 5: three cells fit across.
    GridLayoutGroup& Grid(int children, GameObject*& panelOut) {
        // The padding leaves 320 across, which is exactly three cells and two gaps, so a slightly
        // narrower panel would hold only two columns.
        auto& panel = Panel({340, 400});
        auto& grid = panel.AddComponent<GridLayoutGroup>();
        grid.SetPadding({10, 10, 10, 10});
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 5});
        // The children ask for 500 and a flexible share, so a grid that listened to them would
        // miss the expected 100 x 50 boxes.
        for (int i = 0; i < children; ++i) Probe(panel, {500, 500, 1}, {500, 500, 1}, "Cell");
        panelOut = &panel;
        return grid;
    }
};

TEST_F(LayoutGridTest, FillsCellsByConstraintCornerAndAxis) {
    struct Case {
        std::string name;
        Constraint constraint;
        int count;
        Corner corner;
        Axis startAxis;
        TextAnchor alignment;
        // Only the children that show a turn in the filling order are listed, not all seven.
        std::vector<std::pair<int, Box>> expected;  // child index, placement
    };
    // Seven children in two columns make four rows. Filling downwards from the right, children 0
    // to 3 take x = 120 and child 4 starts the left column. Two rows make four columns, 430 wide
    // in an inner width of 320; centring spreads the excess of 110 over both sides, so the first
    // column starts at 10 - 55 = -45. The block is 105 high in 380, which puts the upper row at 10
    // + 137.5 = 147.5. Starting at the lower left, child 0 goes to the lower row at 202.5.
    const std::vector<Case> cases = {
        {"flexible: as many columns as fit, filled row by row",
         Constraint::Flexible,
         0,
         Corner::UpperLeft,
         Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{0, {10, 10, 100, 50}}, {2, {230, 10, 100, 50}}, {3, {10, 65, 100, 50}}, {6, {10, 120, 100, 50}}}},
        {"two columns from the upper right, column by column",
         Constraint::FixedColumnCount,
         2,
         Corner::UpperRight,
         Axis::Vertical,
         TextAnchor::UpperLeft,
         {{0, {120, 10, 100, 50}},
          {3, {120, 175, 100, 50}},
          {4, {10, 10, 100, 50}},
          {6, {10, 120, 100, 50}}}},
        {"two rows from the lower left, centred (wider than the group)",
         Constraint::FixedRowCount,
         2,
         Corner::LowerLeft,
         Axis::Horizontal,
         TextAnchor::MiddleCenter,
         {{0, {-45, 202.5f, 100, 50}},
          {3, {285, 202.5f, 100, 50}},
          {4, {-45, 147.5f, 100, 50}},
          {6, {175, 147.5f, 100, 50}}}},
    };
    for (auto& c : cases) {
        GameObject* panel = nullptr;
        auto& grid = Grid(7, panel);
        grid.SetConstraint(c.constraint);
        // The flexible case has 0 here and leaves the count untouched.
        if (c.count) grid.SetConstraintCount(c.count);
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.startAxis);
        grid.SetChildAlignment(c.alignment);
        Frames();
        for (auto& [index, box] : c.expected)
            EXPECT_TRUE(SameBox(Placement(*panel->GetChild(static_cast<size_t>(index))), box))
                << c.name << ", child " << index;
    }
}

TEST_F(LayoutGridTest, ReportsTheSizeOfItsRowsAndColumns) {
    GameObject* panel = nullptr;
    auto& grid = Grid(7, panel);
    Frames();
    // Flexible: at least one column, preferably a square; rows as many as the width makes.
    EXPECT_FLOAT_EQ(grid.GetLayoutSizes(Axis::Horizontal).min, 20 + 110 - 10);
    // Seven cells need a square of three by three, the smallest that holds them.
    EXPECT_FLOAT_EQ(grid.GetLayoutSizes(Axis::Horizontal).preferred, 20 + 3 * 110 - 10);
    // Three columns fit in the panel's width, so seven cells make three rows.
    EXPECT_FLOAT_EQ(grid.GetLayoutSizes(Axis::Vertical).min, 20 + 3 * 55 - 5);
    EXPECT_FLOAT_EQ(grid.GetLayoutSizes(Axis::Horizontal).flexible, -1) << "a grid is never flexible";

    grid.SetConstraint(Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    Frames();
    EXPECT_FLOAT_EQ(grid.GetLayoutSizes(Axis::Horizontal).preferred, 20 + 2 * 110 - 10);
    // With two columns the seventh cell needs a fourth row.
    EXPECT_FLOAT_EQ(grid.GetLayoutSizes(Axis::Vertical).preferred, 20 + 4 * 55 - 5);
    grid.SetConstraintCount(0);
    EXPECT_EQ(grid.constraintCount(), 1) << "at least one column";
}

TEST_F(LayoutGridTest, FitterGrowsTheGridWithItsRowsAndSkipsInactiveCells) {
    GameObject* panel = nullptr;
    auto& grid = Grid(7, panel);
    grid.SetConstraint(Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    // Keeps the top edge in place while the fitter changes the height.
    panel->transform().SetPivot({0.5f, 1});
    panel->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames();
    EXPECT_FLOAT_EQ(panel->transform().rect().height, 20 + 3 * 55 - 5);
    EXPECT_EQ(panel->GetChild(4)->transform().sizeDelta(), (Vector2{100, 50}))
        << "cells ignore what children want";

    // Five active cells need two rows of three instead of three rows, so the height drops from 180
    // to 125.
    panel->GetChild(0)->SetActive(false);
    panel->GetChild(1)->SetActive(false);
    Frames();
    EXPECT_FLOAT_EQ(panel->transform().rect().height, 20 + 2 * 55 - 5);
    // The first active child takes the first cell, so inactive ones leave no hole.
    EXPECT_TRUE(SameBox(Placement(*panel->GetChild(2)), {10, 10, 100, 50}));
}

}  // namespace
