/*
 * Moves the content in world units and reports its normalised position. Drags, the wheel and
 * glides go through MoveContent, which adds BoundsCorrection and notes in placed_ where the
 * content ended up. LateRefresh, run after layout, measures the content's speed during a drag,
 * advances a glide after one, or otherwise just pulls the content back into bounds. EnsureBaseline
 * has to come before a move and NotifyIfChanged after it, so that the move is judged against the
 * position before it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

// World units of rounding error to tolerate, so that content resting on a bound is not corrected
// again.
constexpr float kSlack = 0.001f;
// A finger held still this long before lifting throws nothing.
constexpr float kStillTime = 0.1f;
// Below this speed (world units per second) a glide ends.
constexpr float kRestSpeed = 10;

float Min(const Rect& r, Axis a) { return a == Axis::Horizontal ? r.x : r.y; }
float Size(const Rect& r, Axis a) { return a == Axis::Horizontal ? r.width : r.height; }
float& Along(Vector2& v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }

}  // namespace

GameObject& ScrollRect::viewportObject() const {
    GameObject* v = viewport.Get();
    return v ? *v : gameObject();
}

void ScrollRect::OnEnable() {
    if (Engine::Exists())
        if (auto* events = Engine::Get().GetSystem<EventSystem>()) events->RegisterScrollRect(*this);
}

// The length hidden before the view's left or bottom edge, over the whole hidden length: a view
// from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25. The result is not clamped:
// with coveredBottom at 40 the same content may rise until it starts at 40, which reads as -0.2.
float ScrollRect::NormalizedAlong(Axis axis) const {
    GameObject* c = content.Get();
    if (!c) return 0;
    Rect view = viewportObject().transform().WorldRect();
    Rect bounds = c->transform().WorldRect();
    float hidden = Size(bounds, axis) - Size(view, axis);
    // Content that fits leaves a divisor of zero or less, so it reads as one of the two ends
    // instead.
    if (hidden <= kSlack) return Min(view, axis) > Min(bounds, axis) + kSlack ? 1.0f : 0.0f;
    return (Min(view, axis) - Min(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedAlong(Axis axis, float value) {
    GameObject* c = content.Get();
    if (!c) return;
    Rect view = viewportObject().transform().WorldRect();
    Rect bounds = c->transform().WorldRect();
    float hidden = Size(bounds, axis) - Size(view, axis);
    if (hidden <= kSlack) return;
    EnsureBaseline();
    // The inverse of NormalizedAlong: 0.25 of a hidden 200, in a view starting at 0, puts the
    // content's edge at -50. placed_ keeps its old value, which is how Glide notices the jump and
    // stops.
    float wantedMin = Min(view, axis) - Clamp01(value) * hidden;
    Vector2 delta;
    Along(delta, axis) = wantedMin - Min(bounds, axis);
    Vector3 p = c->transform().position();
    c->transform().SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    NotifyIfChanged();
}

// The axes are set and reported one after the other, so a listener can hear two events, the first
// with the old vertical position.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAlong(Axis::Horizontal, position.x);
    SetNormalizedAlong(Axis::Vertical, position.y);
}

// Works on where the content would be after `delta`. In a view from 0 to 100, content of size 300
// moved to start at 50 gets -50; moved to start at -220 it ends at 80 and gets +20. An axis that
// is switched off gets no correction.
Vector2 ScrollRect::BoundsCorrection(Vector2 delta) const {
    GameObject* c = content.Get();
    if (!c) return {};
    Rect view = viewportObject().transform().WorldRect();
    Rect bounds = c->transform().WorldRect();
    Vector2 pivot = c->transform().pivot();
    Vector2 correction;
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        if (!(axis == Axis::Horizontal ? horizontal : vertical)) continue;
        float min = Min(bounds, axis) + Along(delta, axis);
        float size = Size(bounds, axis);
        float viewMin = Min(view, axis), viewSize = Size(view, axis);
        if (axis == Axis::Vertical) {
            // Raises the lower limit and leaves the top where it is. The clamp keeps the remaining
            // view size from going negative when the cover is taller than the view.
            float covered = std::clamp(coveredBottom, 0.0f, viewSize);
            viewMin += covered;
            viewSize -= covered;
        }
        // Short content is treated as a box as large as the view, placed around it by the pivot.
        // With size 40 in a view from 0 to 100, pivot 1 makes it rest at 60 and pivot 0 at 0.
        if (size < viewSize) {  // rests where its pivot puts it
            float excess = viewSize - size;
            min -= excess * Along(pivot, axis);
            size = viewSize;
        }
        // The size is now at least the view's, so at most one of the two gaps can be open.
        float low = viewMin - min;                         // < 0: content starts inside the view
        float high = (viewMin + viewSize) - (min + size);  // > 0: content ends inside the view
        if (low < -kSlack)
            Along(correction, axis) = low;
        else if (high > kSlack)
            Along(correction, axis) = high;
    }
    return correction;
}

// A zero `delta` is useful too: it brings content that is out of bounds back in.
void ScrollRect::MoveContent(Vector2 delta) {
    GameObject* c = content.Get();
    if (!c) return;
    delta = delta + BoundsCorrection(delta);
    if (std::abs(delta.x) >= 1e-4f || std::abs(delta.y) >= 1e-4f) {
        Vector3 p = c->transform().position();
        c->transform().SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    }
    // Recorded even when nothing moved, so a place chosen by other code is accepted as the new
    // starting point.
    placed_ = ContentPosition();
}

// Needs `content` to be set; the callers check that first.
Vector2 ScrollRect::ContentPosition() const {
    Vector3 p = content->transform().position();
    return {p.x, p.y};
}

void ScrollRect::ShiftContent(Vector2 delta) {
    GameObject* c = content.Get();
    if (!c) return;
    Vector3 p = c->transform().position();
    c->transform().SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    // All the remembered positions shift along. Otherwise Glide would take the shift for someone
    // else's move and stop, TrackVelocity would count it as speed, and the next OnDrag would undo
    // it. The new position is reported by a later NotifyIfChanged.
    placed_ = placed_.get() + delta;
    lastTracked_ = lastTracked_.get() + delta;
    if (dragging_) contentStart_ = contentStart_ + delta;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    GameObject* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    EnsureBaseline();
    dragging_ = true;
    velocity_ = Vector2{};
    stillFor_ = 0.0f;
    contentStart_ = ContentPosition();
    lastTracked_ = contentStart_;
    placed_ = contentStart_;
    // Measured from the press, so the distance covered before the drag was recognised is made up
    // by the OnDrag call below.
    pointerStart_ = data.pressPosition;
    OnDrag(data);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    GameObject* c = content.Get();
    if (!dragging_ || !c) return;
    // The content follows the finger from where it went down.
    Vector2 moved = data.position - pointerStart_;
    // The target comes from the fixed start, not from the last frame, so clamping loses nothing: a
    // finger that went 50 past a bound has to come back 50 before the content moves again.
    Vector2 target{horizontal ? contentStart_.x + moved.x : 0, vertical ? contentStart_.y + moved.y : 0};
    Vector3 p = c->transform().position();
    MoveContent({horizontal ? target.x - p.x : 0, vertical ? target.y - p.y : 0});
    NotifyIfChanged();
}

// Leaves velocity_ as last tracked; the next LateRefresh starts the glide from it if inertia is
// on.
void ScrollRect::OnEndDrag(const PointerEventData& data) {
    dragging_ = false;
    if (data.cancelled) velocity_ = Vector2{};
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!content || !IsActiveAndEnabled()) return;
    EnsureBaseline();
    velocity_ = Vector2{};
    // The wheel turned up shows what is above: the content moves down.
    float d = -data.scrollDelta * scrollSensitivity;
    // One wheel serves one axis: the vertical one if enabled, otherwise the horizontal one.
    MoveContent(vertical ? Vector2{0, d} : Vector2{horizontal ? d : 0, 0});
    NotifyIfChanged();
}

void ScrollRect::LateRefresh() {
    if (!content || !IsActiveAndEnabled()) return;
    EnsureBaseline();
    float dt = Engine::Get().time().unscaledDeltaTime;
    if (dragging_)
        TrackVelocity(dt);
    else if (inertia && (velocity_.get().x != 0 || velocity_.get().y != 0))
        Glide(dt);
    else
        MoveContent({});
    NotifyIfChanged();
}

void ScrollRect::TrackVelocity(float dt) {
    // Avoids dividing by zero; lastTracked_ stays, so the movement counts in the next frame that
    // has a duration.
    if (dt <= 0) return;
    Vector2 now = ContentPosition();
    Vector2 moved = now - lastTracked_.get();
    lastTracked_ = now;
    // A frame without movement keeps the estimate until kStillTime is reached: with frames of 0.03
    // s, the fourth still one clears it.
    if (std::abs(moved.x) < 1e-3f && std::abs(moved.y) < 1e-3f) {
        stillFor_ = stillFor_ + dt;
        if (stillFor_ >= kStillTime) velocity_ = Vector2{};
        return;
    }
    stillFor_ = 0.0f;
    // Half the last frame's speed and half the earlier estimate: one uneven frame does not decide the throw.
    Vector2 frame{moved.x / dt, moved.y / dt};
    // From rest, two frames at 500 units per second give 250 and then 375.
    velocity_ = Vector2{(velocity_.get().x + frame.x) / 2, (velocity_.get().y + frame.y) / 2};
}

void ScrollRect::Glide(float dt) {
    Vector2 at = ContentPosition();
    const Input& input = Engine::Get().input();
    bool touched =
        input.pointerPressed() && viewportObject().transform().WorldRect().Contains(input.pointerPosition());
    bool movedElsewhere =
        std::abs(at.x - placed_.get().x) > 0.01f || std::abs(at.y - placed_.get().y) > 0.01f;
    // Both checks come before the step, since MoveContent overwrites placed_.
    if (touched || movedElsewhere) {
        velocity_ = Vector2{};
        MoveContent({});
        return;
    }
    Vector2 v = velocity_;
    Vector2 step{horizontal ? v.x * dt : 0, vertical ? v.y * dt : 0};
    // Asked for before the move, because MoveContent applies the same correction and afterwards
    // nothing would show that a bound was hit.
    Vector2 correction = BoundsCorrection(step);
    MoveContent(step);
    // Content that reached a bound stops along that axis instead of pressing on it.
    if (correction.x != 0 || !horizontal) v.x = 0;
    if (correction.y != 0 || !vertical) v.y = 0;
    // A power of the frame time makes the slowdown independent of the frame rate: at 0.135, half a
    // second keeps about 0.37 of the speed, whether in one step or many.
    float keep = std::pow(decelerationRate, dt);
    v = Vector2{v.x * keep, v.y * keep};
    if (std::hypot(v.x, v.y) < kRestSpeed) v = Vector2{};
    velocity_ = v;
}

void ScrollRect::EnsureBaseline() {
    if (!notified_) notified_ = normalizedPosition();
}

void ScrollRect::NotifyIfChanged() {
    Vector2 now = normalizedPosition();
    if (notified_ && std::abs(notified_->x - now.x) < 1e-5f && std::abs(notified_->y - now.y) < 1e-5f) return;
    // Stored before the event goes out, so a listener that moves the content again is compared
    // with the new position.
    notified_ = now;
    onValueChanged.Invoke(now);
}

}  // namespace engine::ui
