#pragma once
// A scroll view: `content` moves inside `viewport` (this object when none is set) when dragged or scrolled
// with the wheel, kept within bounds (content smaller than the viewport rests where its pivot puts it).
// Everything under the viewport is clipped to the viewport's rectangle. Normalised positions run 0-1 per
// axis, with 1 = the top for the vertical axis and 0 = the left for the horizontal one.
// With inertia, content let go while moving glides on at the finger's last speed and slows down, stopping
// at the bounds; a new touch, the wheel, or content put elsewhere by anyone else (a view snapping to a
// page, a position set by code) stops it.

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
    bool inertia = true;
    // The share of a glide's speed left after one second.
    float decelerationRate = 0.135f;
    // World units at the bottom of the view hidden behind something (the on-screen keyboard): the content
    // may go that much further up, so that its end can be shown above the cover.
    float coveredBottom = 0;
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
    // World units per second: the finger's while dragging, the glide's after.
    Vector2 velocity() const { return velocity_; }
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
    void OnDisable() override {
        dragging_ = false;
        velocity_ = Vector2{};
    }

private:
    float NormalizedAlong(Axis axis) const;
    void SetNormalizedAlong(Axis axis, float value);
    // The extra world movement that keeps content moved by `delta` in bounds.
    Vector2 BoundsCorrection(Vector2 delta) const;
    // Moves the content by `delta` (world units), kept in bounds.
    void MoveContent(Vector2 delta);
    Vector2 ContentPosition() const;
    // The first position seen is the reference for changes, so a view raises no event for appearing.
    void EnsureBaseline();
    void NotifyIfChanged();
    // While dragging: how fast the content followed the finger over the last frames.
    void TrackVelocity(float dt);
    // After a drag: one frame of the glide.
    void Glide(float dt);

    Transient<bool> dragging_;
    Vector2 contentStart_;
    Vector2 pointerStart_;
    Transient<Vector2> velocity_;
    Transient<Vector2> lastTracked_;
    Transient<float> stillFor_;
    // Where this view last put the content; found elsewhere, someone else moved it.
    Transient<Vector2> placed_;
    std::optional<Vector2> notified_;
};

}  // namespace engine::ui
