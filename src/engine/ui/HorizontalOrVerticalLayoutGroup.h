#pragma once
// Lays its children out in one line, with spacing between them, along its axis (columns for a vertical
// group, rows for a horizontal one). Along the other axis each child gets the inner size of the group.
//   childControlWidth/Height: the group sets the child's size from its layout sizes; off, the child keeps
//     its own size and only its position is set.
//   childForceExpandWidth/Height: every child counts as at least 1 flexible, so spare space is spread
//     across all of them (with control off the sizes stay and the positions spread instead).
//   childScaleWidth/Height: the child's local scale counts in the sizes.
// Without flexible children the spare space goes to the child alignment.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    bool childControlWidth() const { return childControlWidth_; }
    bool childControlHeight() const { return childControlHeight_; }
    bool childScaleWidth() const { return childScaleWidth_; }
    bool childScaleHeight() const { return childScaleHeight_; }
    bool reverseArrangement() const { return reverseArrangement_; }

    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    void SetChildForceExpandWidth(bool on) { SetProperty(childForceExpandWidth_, on); }
    void SetChildForceExpandHeight(bool on) { SetProperty(childForceExpandHeight_, on); }
    void SetChildControlWidth(bool on) { SetProperty(childControlWidth_, on); }
    void SetChildControlHeight(bool on) { SetProperty(childControlHeight_, on); }
    void SetChildScaleWidth(bool on) { SetProperty(childScaleWidth_, on); }
    void SetChildScaleHeight(bool on) { SetProperty(childScaleHeight_, on); }
    // Lays the children out last to first.
    void SetReverseArrangement(bool on) { SetProperty(reverseArrangement_, on); }

protected:
    void CalcAlongAxis(Axis axis, bool isVertical);
    void SetChildrenAlongAxis(Axis axis, bool isVertical);

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes GetChildSizes(const GameObject& child, Axis axis) const;
    // The sizes of child `index` as the calculation found them: nothing a child reports can change between
    // the calculation of an axis and the placing along it, and asking again would cost as much again.
    ChildSizes CalculatedChildSizes(size_t index, const GameObject& child, Axis axis) const;
    bool ControlsSize(Axis axis) const;
    bool ForcesExpand(Axis axis) const;
    bool UsesScale(Axis axis) const;

    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
    // Between CalcAlongAxis and SetChildrenAlongAxis of one axis; empty otherwise. One list serves both
    // axes, which a rebuild lays out one after the other.
    std::vector<ChildSizes> calculated_;
    Axis calculatedAxis_ = Axis::Horizontal;
};

}  // namespace engine::ui
