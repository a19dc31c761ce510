#pragma once
// A scroll view: `content` moves inside `viewport` (this object when none is set) when dragged or scrolled
// with the wheel, kept within bounds (content smaller than the viewport rests where its pivot puts it).
// Everything under the viewport is clipped to the viewport's rectangle. Normalised positions run 0-1 per
// axis, with 1 = the top for the vertical axis and 0 = the left for the horizontal one.

#include <optional>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Transient.h"

namespace engine::ui {

class ScrollRect final : public Component, public IDragHandler, public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 1;  // content pixels per wheel pixel
    Event<Vector2> onValueChanged;

    GameObject& viewportObject() const;
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return NormalizedAlong(Axis::Horizontal); }
    float verticalNormalizedPosition() const { return NormalizedAlong(Axis::Vertical); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(Axis::Horizontal, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(Axis::Vertical, value); }
    bool isDragging() const { return dragging_; }
    // Moves the content by `delta` (world units) as its owner rearranges it, not as a scroll: no bounds
    // correction, and a drag under way goes on from the new place instead of pulling it back. A list that
    // learns the true height of rows above the view moves its content so that the rows in view stay put.
    void ShiftContent(Vector2 delta);

    // After the frame's layout: brings content that a size change left out of bounds back, and reports
    // any change of position.
    void LateRefresh();

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override { dragging_ = false; }

private:
    float NormalizedAlong(Axis axis) const;
    void SetNormalizedAlong(Axis axis, float value);
    // The extra world movement that keeps content moved by `delta` in bounds.
    Vector2 BoundsCorrection(Vector2 delta) const;
    // Moves the content by `delta` (world units), kept in bounds.
    void MoveContent(Vector2 delta);
    // The first position seen is the reference for changes, so a view raises no event for appearing.
    void EnsureBaseline();
    void NotifyIfChanged();

    Transient<bool> dragging_;
    Vector2 contentStart_;
    Vector2 pointerStart_;
    std::optional<Vector2> notified_;
};

}  // namespace engine::ui
