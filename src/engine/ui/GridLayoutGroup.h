#pragma once
// Places its children in cells of one size, filling along startAxis from startCorner. The number of columns
// (or rows) comes from the constraint, else from how many cells fit the group's width (height). Children
// always take the cell size; the grid as a whole is positioned by the child alignment.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner() const { return startCorner_; }
    Axis startAxis() const { return startAxis_; }
    Vector2 cellSize() const { return cellSize_; }
    Vector2 spacing() const { return spacing_; }
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }

    void SetStartCorner(Corner corner) { SetProperty(startCorner_, corner); }
    void SetStartAxis(Axis axis) { SetProperty(startAxis_, axis); }
    void SetCellSize(Vector2 size) { SetProperty(cellSize_, size); }
    void SetSpacing(Vector2 spacing) { SetProperty(spacing_, spacing); }
    void SetConstraint(Constraint constraint) { SetProperty(constraint_, constraint); }
    // At least 1.
    void SetConstraintCount(int count);

    void SetLayout(Axis axis) override;

protected:
    void CalculateAlong(Axis axis) override;

private:
    // How many cells of the group's inner size fit along `axis`; at least 1.
    int CellsThatFit(Axis axis) const;
    void SetCells();

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine::ui
