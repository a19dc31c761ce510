/*
 * Holds size overrides per axis and hands them to layout when asked; a setter that really changes
 * a value marks the object's layout dirty, one that repeats it costs nothing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"

namespace engine::ui {

LayoutSizes LayoutElement::GetLayoutSizes(Axis axis) const {
    return axis == Axis::Horizontal ? LayoutSizes{min_.x, preferred_.x, flexible_.x}
                                    : LayoutSizes{min_.y, preferred_.y, flexible_.y};
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (layoutPriority_ == priority) return;
    layoutPriority_ = priority;
    SetDirty();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

// Also while it is off: the layout groups above keep what it reported last time.
void LayoutElement::SetDirty() { MarkLayoutDirty(gameObject()); }

// False because this component lays nothing out: returning together with its object queues no
// rebuild here, while being switched on alone does report a change.
void LayoutElement::OnEnable() { presence_.Enabled(*this, false); }
void LayoutElement::OnDisable() { presence_.Disabled(*this); }

}  // namespace engine::ui
