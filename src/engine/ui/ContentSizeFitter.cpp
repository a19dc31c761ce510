/*
 * Resizes an object along one axis to the minimum or preferred size that LayoutUtility reports.
 * The mode setters mark the layout dirty when a value really changes, and enabling or disabling is
 * reported through presence_.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

// Copies the two modes and leaves the layout bookkeeping at its defaults, so the copy starts with
// trackIndex_ at -1.
ContentSizeFitter::ContentSizeFitter(const ContentSizeFitter& other)
    : Component(other), horizontalFit_(other.horizontalFit_), verticalFit_(other.verticalFit_) {}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (horizontalFit_ == mode) return;
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ == mode) return;
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetLayout(Axis axis) {
    FitMode mode = axis == Axis::Horizontal ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::Unconstrained) return;
    LayoutSizes sizes = LayoutUtility::GetLayoutSizes(gameObject(), axis);
    float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    // Writes only on a difference, so a pass over settled sizes leaves the transform untouched.
    if (Along(SizeOf(transform()), axis) != size) transform().SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetDirty() { MarkLayoutDirty(gameObject()); }

void ContentSizeFitter::OnEnable() { presence_.Enabled(*this, true); }

void ContentSizeFitter::OnDisable() { presence_.Disabled(*this); }

}  // namespace engine::ui
