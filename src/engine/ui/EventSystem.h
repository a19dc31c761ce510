#pragma once
// Routes the pointer and the keyboard to the interface, once per frame before the components update.
//   Raycast: the topmost graphic under a point, over the canvases from the top of the draw order, skipping
//     inactive or disabled graphics, those that are not raycast targets, those under a CanvasGroup that does
//     not block raycasts, and points clipped away by a viewport or mask.
//   A press and a release over the same click handler (found from the hit object upward) is a click.
//   A press that moves more than 12 px hands the gesture to the nearest drag handler above the pressed
//     object (a ScrollRect) and clicks nothing.
//   A release without a pointer (the host cancelled the gesture) clicks nothing and ends a drag in place.
//   The wheel goes to the nearest scroll handler under the pointer.
//   Typed text and keys go to the focused InputField; a press anywhere else ends its edit. The back key is
//     left to the app.
// After layout it asks for the on-screen keyboard while a field is focused (ScreenKeyboard) and keeps every
// enabled ScrollRect's content in bounds.

#include <vector>

#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/ScreenKeyboard.h"

namespace engine::ui {

class InputField;
class ScrollRect;

class EventSystem final : public EngineSystem {
public:
    static constexpr float kDragThreshold = 12;  // screen pixels

    void FrameBegin() override;
    void HandleInput() override;
    void LateUpdate() override;

    // The object of the topmost graphic hit at a screen point, or nullptr.
    GameObject* Raycast(Vector2 screenPoint);
    // The object whose click handler a tap at `screenPoint` would reach (it may not be interactable), or
    // nullptr when the tap would reach none.
    GameObject* Pick(Vector2 screenPoint);

    InputField* focusedField() const;
    // Bookkeeping for InputField::Focus and EndEdit; raises nothing.
    void SetFocusedField(InputField* field);
    void RegisterScrollRect(ScrollRect& scroll);

private:
    void Press(Vector2 position, GameObject* hit);
    void Hold(Vector2 position);
    void Release(Vector2 position, GameObject* hit, bool cancelled = false);
    void Scroll(Vector2 position, float delta, GameObject* hit);
    void Hover(GameObject* hit);
    void Type();
    void SetPressedLook(bool pressed);

    Ref<GameObject> pressTarget_;  // click handler under the press
    Ref<GameObject> dragTarget_;   // drag handler above the press
    Ref<GameObject> hoverTarget_;
    bool pressing_ = false;
    bool dragging_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    Ref<InputField> focused_;
    std::vector<Ref<ScrollRect>> scrollRects_;
    ScreenKeyboard keyboard_;
};

}  // namespace engine::ui
