/*
 * Works out a widget's state from three flags and the CanvasGroups above it whenever asked, so no
 * stored state can go stale. The setters change a flag and call ApplyState, which hands the
 * graphic both this widget as its tint source and the current tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // The walk starts at the widget's own object. One enabled group that refuses is enough, and no
    // group nearer to the widget can overrule it.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& component : o->components())
            if (auto* group = GameObject::As<CanvasGroup>(component.get());
                group && group->enabled() && !group->interactable)
                return false;
    return true;
}

// The order decides when several hold: a widget both pressed and hovered over is Pressed, and one
// that cannot be used is Disabled whatever the pointer does.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::SetPointerInside(bool inside) {
    if (pointerInside_ == inside) return;
    pointerInside_ = inside;
    ApplyState();
}

void Selectable::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    ApplyState();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not look held or hovered over when OnEnable applies its
    // state again.
    pressed_ = false;
    pointerInside_ = false;
    // A switched-off widget keeps its plain look: it is simply not operated any more.
    if (Graphic* target = targetGraphic.Get()) target->SetTransitionTint({1, 1, 1, 1});
}

Color Selectable::StateTint() const { return TintOf(currentState()); }

// Under a CanvasGroup that refuses, this can still give the normal tint where StateTint gives the
// disabled one, so the two are not interchangeable.
Color Selectable::StateTintOfOwnState() const {
    if (!interactable_ || !IsActiveAndEnabled()) return TintOf(SelectionState::Disabled);
    return TintOf(pressed_         ? SelectionState::Pressed
                  : pointerInside_ ? SelectionState::Highlighted
                                   : SelectionState::Normal);
}

Color Selectable::TintOf(SelectionState state) const {
    Color tint = colors.normal;
    switch (state) {
        case SelectionState::Normal:
            tint = colors.normal;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlighted;
            break;
        case SelectionState::Pressed:
            tint = colors.pressed;
            break;
        case SelectionState::Disabled:
            tint = colors.disabled;
            break;
    }
    // Alpha is scaled as well, and nothing is clamped here: alpha 0.5 with a multiplier of 2
    // becomes 1.
    float m = colors.colorMultiplier;
    return {tint.r * m, tint.g * m, tint.b * m, tint.a * m};
}

void Selectable::ApplyState() {
    // Looked up at each change, so a target assigned after waking is picked up by the next one.
    Graphic* target = targetGraphic.Get();
    if (!target) return;
    target->SetTintSource(*this);
    target->SetTransitionTint(StateTint());
}

}  // namespace engine::ui
