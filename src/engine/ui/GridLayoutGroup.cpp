/*
 * Measures a uniform grid for the layout pass and then places the children in it. CalculateAlong
 * reports the space wanted on an axis, and SetLayout applies the result once the group's own size
 * along that axis is known. Flexible grids need the horizontal axis finished first, because the
 * row count is derived from the group's actual width through CellsThatFit. SetCells recomputes
 * columns and rows from the current size and does not reuse numbers from the measuring step.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {
namespace {

// The lower bound is tested first, so with max below min a value of at least min still yields max.
// SetCells relies on this for an empty group: clamping 3 to 1..0 gives 0 cells.
int ClampInt(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

// The count is a divisor in CalculateAlong and SetCells, so zero must not reach the field.
void GridLayoutGroup::SetConstraintCount(int count) { SetProperty(constraintCount_, std::max(1, count)); }

int GridLayoutGroup::CellsThatFit(Axis axis) const {
    // Each cell brings one gap with it except the last, so one spacing is added back to the size
    // before dividing. With width 350, no padding, cells of 100 and spacing 10, 360 / 110 = 3.27
    // gives 3 cells, which take 320.
    float step = Along(cellSize_, axis) + Along(spacing_, axis);
    // With no advance per cell there is no limit to how many fit, and the division below would be
    // meaningless.
    if (step <= 0) return INT_MAX;
    float size = Along(SizeOf(transform()), axis);
    float padding = static_cast<float>(axis == Axis::Horizontal ? this->padding().horizontal()
                                                                : this->padding().vertical());
    // The small allowance keeps an exact fit from losing a cell to rounding.
    float fit = std::floor((size - padding + Along(spacing_, axis) + 0.001f) / step);
    // Converting a float outside int's range is undefined, so large results stop here. The negated
    // test also catches NaN, which fails every comparison.
    if (!(fit < static_cast<float>(INT_MAX))) return INT_MAX;
    return std::max(1, static_cast<int>(fit));
}

void GridLayoutGroup::CalculateAlong(Axis axis) {
    int count = static_cast<int>(rectChildren().size());
    float countF = static_cast<float>(count);
    if (axis == Axis::Horizontal) {
        int minColumns = 0, preferredColumns = 0;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            // The small subtraction stops a quotient that rounded slightly upward from adding a
            // column: 6 / 3 still gives 2, while 7 / 3 gives 3.
            minColumns = preferredColumns = CeilToInt(countF / static_cast<float>(constraintCount_) - 0.001f);
        } else {
            // A flexible grid can shrink to a single column but prefers a roughly square shape: 10
            // children ask for 4 columns.
            minColumns = 1;
            preferredColumns = CeilToInt(std::sqrt(countF));
        }
        float padding = static_cast<float>(this->padding().horizontal());
        float step = cellSize_.x + spacing_.x;
        SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - spacing_.x,
                              padding + step * static_cast<float>(preferredColumns) - spacing_.x, -1, axis);
        return;
    }
    // By now the width decides how the children wrap, so there is one row count, and the same
    // height serves as minimum and preferred. Ten children with room for 3 columns need 4 rows.
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount)
        minRows = CeilToInt(countF / static_cast<float>(constraintCount_) - 0.001f);
    else if (constraint_ == Constraint::FixedRowCount)
        minRows = constraintCount_;
    else
        minRows = CeilToInt(countF / static_cast<float>(CellsThatFit(Axis::Horizontal)));
    float minSpace = static_cast<float>(padding().vertical()) +
                     (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, axis);
}

void GridLayoutGroup::SetLayout(Axis axis) {
    // The horizontal pass only sizes the cells; positions on both axes follow on the vertical pass, when the
    // group's own height is final. Setting x then touches no size, so it cannot upset the horizontal layout.
    if (axis == Axis::Horizontal) {
        for (GameObject* child : rectChildren()) {
            RectTransform& t = child->transform();
            // Children are anchored to the parent's top left corner. Comparing first avoids
            // calling the setters when nothing differs.
            if (t.anchorMin() != Vector2{0, 1} || t.anchorMax() != Vector2{0, 1})
                t.SetAnchors({0, 1}, {0, 1});
            if (t.sizeDelta() != cellSize_) t.SetSizeDelta(cellSize_);
        }
        return;
    }
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns make 2 full rows plus 1 started
        // row.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = CellsThatFit(Axis::Horizontal);
        cellCountY = CellsThatFit(Axis::Vertical);
    }

    // This depends on the order of Corner's values: odd ones are on the right, and the last two
    // are the lower ones. Reordering the enum would break it.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis_ == Axis::Horizontal) {
        // Wrapping uses the full count, while the actual counts cover what is needed for
        // alignment. With room for 5 columns and 3 children, the block is 3 wide and is aligned as
        // such.
        cellsPerMainAxis = cellCountX;
        actualCellCountX = ClampInt(cellCountX, 1, count);
        // A fixed row count is kept, up to one row per child, even when wrapping fills fewer rows.
        // Four children in 3 fixed rows make 2 columns and fill 2 rows, but space for 3 is
        // reserved.
        actualCellCountY =
            constraint_ == Constraint::FixedRowCount
                ? std::min(cellCountY, count)
                : ClampInt(cellCountY, 1,
                           CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = ClampInt(cellCountY, 1, count);
        actualCellCountX =
            constraint_ == Constraint::FixedColumnCount
                ? std::min(cellCountX, count)
                : ClampInt(cellCountX, 1,
                           CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis)));
    }

    // There is one gap fewer than cells, and padding is not included.
    Vector2 requiredSpace{static_cast<float>(actualCellCountX) * cellSize_.x +
                              static_cast<float>(actualCellCountX - 1) * spacing_.x,
                          static_cast<float>(actualCellCountY) * cellSize_.y +
                              static_cast<float>(actualCellCountY - 1) * spacing_.y};
    Vector2 startOffset{GetStartOffset(Axis::Horizontal, requiredSpace.x),
                        GetStartOffset(Axis::Vertical, requiredSpace.y)};

    for (int i = 0; i < count; ++i) {
        int positionX, positionY;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Mirroring within the occupied block keeps the fill order and moves its start: in 3
        // columns, index 0 becomes 2.
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        GameObject& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, Axis::Horizontal,
                          startOffset.x + (cellSize_.x + spacing_.x) * static_cast<float>(positionX),
                          cellSize_.x);
        SetChildAlongAxis(child, Axis::Vertical,
                          startOffset.y + (cellSize_.y + spacing_.y) * static_cast<float>(positionY),
                          cellSize_.y);
    }
}

}  // namespace engine::ui
