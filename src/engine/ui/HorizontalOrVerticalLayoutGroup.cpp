/*
 * Measures and places children in a row or a column. CalcAlongAxis adds up the children's sizes
 * and reports the group's totals for one axis; SetChildrenAlongAxis later reads those totals and
 * divides the actual size among the children. The calculation for an axis must therefore come
 * before its placement. Both treat the axis the children are lined up on differently from the one
 * across it, where each child is fitted on its own. The sizes measured in the first step are kept
 * for the second, then dropped.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {
namespace {

// Lower bound first: with min above max the result is min.
float ClampTo(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace

bool HorizontalOrVerticalLayoutGroup::ControlsSize(Axis axis) const {
    return axis == Axis::Horizontal ? childControlWidth_ : childControlHeight_;
}
bool HorizontalOrVerticalLayoutGroup::ForcesExpand(Axis axis) const {
    return axis == Axis::Horizontal ? childForceExpandWidth_ : childForceExpandHeight_;
}
bool HorizontalOrVerticalLayoutGroup::UsesScale(Axis axis) const {
    return axis == Axis::Horizontal ? childScaleWidth_ : childScaleHeight_;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const GameObject& child, Axis axis) const {
    ChildSizes sizes;
    if (ControlsSize(axis)) {
        LayoutSizes wanted = LayoutUtility::GetLayoutSizes(child, axis);
        sizes = {wanted.min, wanted.preferred, wanted.flexible};
    } else {
        // A child whose size is not controlled asks for exactly the size it has, with nothing to
        // shrink or stretch.
        float own = Along(child.transform().sizeDelta(), axis);
        sizes = {own, own, 0};
    }
    // A forced child takes at least one share of the spare room, even if it asked for none.
    if (ForcesExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::CalculatedChildSizes(
    size_t index, const GameObject& child, Axis axis) const {
    // The cache holds one axis at a time and is emptied after placement; in other cases the child
    // is measured anew.
    bool known = calculatedAxis_ == axis && index < calculated_.size();
    return known ? calculated_[index] : GetChildSizes(child, axis);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis, bool isVertical) {
    float combinedPadding =
        static_cast<float>(axis == Axis::Horizontal ? padding().horizontal() : padding().vertical());
    bool useScale = UsesScale(axis);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True for the axis across the line, such as the height of a row: there the largest child
    // counts, not the sum.
    bool alongOtherAxis = isVertical != (axis == Axis::Vertical);
    calculatedAxis_ = axis;
    calculated_.clear();
    calculated_.reserve(rectChildren().size());
    for (GameObject* child : rectChildren()) {
        ChildSizes s = GetChildSizes(*child, axis);
        // Stored before scaling, because SetChildrenAlongAxis applies the scale itself and would
        // otherwise count it twice.
        calculated_.push_back(s);
        if (useScale) {
            float scale = Along(child->transform().localScale(), axis);
            s.min *= scale;
            s.preferred *= scale;
            s.flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing_;
            totalPreferred += s.preferred + spacing_;
            totalFlexible += s.flexible;
        }
    }
    // Each child added one spacing, but n children have only n - 1 gaps, so the last is taken
    // back. An empty group added none.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis, bool isVertical) {
    float size = Along(SizeOf(transform()), axis);
    bool controlSize = ControlsSize(axis);
    bool useScale = UsesScale(axis);
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == Axis::Vertical);
    float combinedPadding =
        static_cast<float>(axis == Axis::Horizontal ? padding().horizontal() : padding().vertical());
    const auto& children = rectChildren();
    size_t count = children.size();
    auto indexAt = [&](size_t i) { return reverseArrangement_ ? count - 1 - i : i; };

    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (size_t i = 0; i < count; ++i) {
            GameObject& child = *children[indexAt(i)];
            ChildSizes s = CalculatedChildSizes(indexAt(i), child, axis);
            float scale = useScale ? Along(child.transform().localScale(), axis) : 1.0f;
            // With size 100 and padding 20, a child of minimum 30 and preferred 50 gets 50, or the
            // full inner 80 if it is flexible. A minimum of 90 wins over both and overflows the
            // padding.
            float requiredSpace = ClampTo(innerSize, s.min, s.flexible > 0 ? size : s.preferred);
            float startOffset = GetStartOffset(axis, requiredSpace * scale, size);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace, scale);
            } else {
                // An uncontrolled child keeps its size and is only shifted within its cell: 50
                // wide in a cell of 80, at alignment 0.5, it moves by 15.
                float offsetInCell =
                    (requiredSpace - Along(child.transform().sizeDelta(), axis)) * alignmentOnAxis;
                SetChildPositionAlongAxis(child, axis, startOffset + offsetInCell, scale);
            }
        }
        calculated_.clear();
        return;
    }

    float pos = static_cast<float>(axis == Axis::Horizontal ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0;
    float totalMin = GetTotalMinSize(axis);
    float totalPreferred = GetTotalPreferredSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    float surplusSpace = size - totalPreferred;
    // Spare room either moves the whole line by its alignment, when no child is flexible, or is
    // shared out by flexible weight. With size 300, preferred total 200 and weights 1 and 3, the
    // multiplier is 25 and the children grow by 25 and 75.
    if (surplusSpace > 0) {
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - combinedPadding, size);
        else if (totalFlexible > 0)
            itemFlexibleMultiplier = surplusSpace / totalFlexible;
    }
    // Between the minimum and the preferred total every child shrinks in the same proportion.
    float minMaxLerp = 0;
    // The test avoids dividing by zero. With totals 100 and 200 and size 150 the factor is 0.5, so
    // a child of 20 to 60 gets 40. Below the minimum total it stays 0, and the children keep their
    // minimum and overflow.
    if (totalMin != totalPreferred) minMaxLerp = Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (size_t i = 0; i < count; ++i) {
        GameObject& child = *children[indexAt(i)];
        ChildSizes s = CalculatedChildSizes(indexAt(i), child, axis);
        float scale = useScale ? Along(child.transform().localScale(), axis) : 1.0f;
        float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - Along(child.transform().sizeDelta(), axis)) * alignmentOnAxis;
            SetChildPositionAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // The step uses the scaled size, matching the scaled totals, so neighbours neither overlap
        // nor drift apart.
        pos += childSize * scale + spacing_;
    }
    calculated_.clear();
}

}  // namespace engine::ui
