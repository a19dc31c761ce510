#pragma once
// Base of the widgets a user operates (Button, Toggle, InputField, Dropdown). It tints its target graphic
// with the colour of its state: disabled when it cannot be used, pressed while the pointer holds it,
// highlighted while the pointer hovers over it, normal otherwise. The graphic reads that state when its tint
// is asked for (see Graphic::transitionTint), so a widget has nothing to do in a frame.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Transient.h"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the Graphic on the same object, found when it wakes

    // The widget's own flag.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Whether a user can operate it now: its own flag, every CanvasGroup above allowing it, and live.
    bool IsInteractable() const;

    SelectionState currentState() const;
    // The tint of the current state, colour multiplier applied.
    Color StateTint() const;
    // The same without asking the CanvasGroups above, which change only with the tree: cheap enough to
    // compare every frame.
    Color StateTintOfOwnState() const;
    // Pointer state, set by the EventSystem.
    void SetPointerInside(bool inside);
    void SetPressed(bool pressed);

protected:
    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void ApplyState();

private:
    Color TintOf(SelectionState state) const;

    bool interactable_ = true;
    Transient<bool> pointerInside_;
    Transient<bool> pressed_;
};

}  // namespace engine::ui
