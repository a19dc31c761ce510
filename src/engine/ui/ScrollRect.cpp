/*
 * Positions content over the viewport by comparing their world rectangles afresh each time, so no
 * scroll offset is stored. Dragging, the wheel and LateRefresh go through MoveContent, which adds
 * whatever BoundsCorrection asks for; setting a normalised position clamps its input instead, and
 * ShiftContent applies no limit. Apart from ShiftContent, these paths record a baseline before
 * moving and end in NotifyIfChanged, so listeners hear of a position only when it differs from the
 * last one reported.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

constexpr float kSlack = 0.001f;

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

// The share of the hidden length that lies before the view's start: content 300 long starting at
// -50, in a view 100 long starting at 0, hides 200 and gives 50 / 200 = 0.25. The result is not
// clamped, so content out of bounds can read below 0 or above 1.
float ScrollRect::NormalizedAlong(Axis axis) const {
    GameObject* c = content.Get();
    if (!c) return 0;
    Rect view = viewportObject().transform().WorldRect();
    Rect bounds = c->transform().WorldRect();
    float hidden = Size(bounds, axis) - Size(view, axis);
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
    // The inverse of NormalizedAlong: 0.25 with 200 hidden puts the content's start 50 before the
    // view's.
    float wantedMin = Min(view, axis) - Clamp01(value) * hidden;
    Vector2 delta;
    Along(delta, axis) = wantedMin - Min(bounds, axis);
    Vector3 p = c->transform().position();
    c->transform().SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    NotifyIfChanged();
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAlong(Axis::Horizontal, position.x);
    SetNormalizedAlong(Axis::Vertical, position.y);
}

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
        // Smaller content is treated as a box of the viewport's size, with the spare length split
        // by the pivot. For content 60 long in a view from 0 to 100 with pivot 1, a start of 10
        // becomes -30, and the correction of 30 brings the content to 40..100.
        if (size < viewSize) {  // rests where its pivot puts it
            float excess = viewSize - size;
            min -= excess * Along(pivot, axis);
            size = viewSize;
        }
        float low = viewMin - min;                         // < 0: content starts inside the view
        float high = (viewMin + viewSize) - (min + size);  // > 0: content ends inside the view
        if (low < -kSlack)
            Along(correction, axis) = low;
        else if (high > kSlack)
            Along(correction, axis) = high;
    }
    return correction;
}

void ScrollRect::MoveContent(Vector2 delta) {
    GameObject* c = content.Get();
    if (!c) return;
    delta = delta + BoundsCorrection(delta);
    if (std::abs(delta.x) < 1e-4f && std::abs(delta.y) < 1e-4f) return;
    Vector3 p = c->transform().position();
    c->transform().SetPosition({p.x + delta.x, p.y + delta.y, p.z});
}

void ScrollRect::ShiftContent(Vector2 delta) {
    GameObject* c = content.Get();
    if (!c) return;
    Vector3 p = c->transform().position();
    c->transform().SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    // OnDrag works out its target from contentStart_, so without this the next drag event would
    // undo the shift.
    if (dragging_) contentStart_ = contentStart_ + delta;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    GameObject* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    EnsureBaseline();
    dragging_ = true;
    Vector3 p = c->transform().position();
    contentStart_ = {p.x, p.y};
    pointerStart_ = data.pressPosition;
    OnDrag(data);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    GameObject* c = content.Get();
    if (!dragging_ || !c) return;
    // The content follows the finger from where it went down.
    Vector2 moved = data.position - pointerStart_;
    // Measured from the start of the drag, not step by step: after overshooting a bound, the
    // content moves again only once the pointer has come back far enough for the target to be in
    // bounds.
    Vector2 target{horizontal ? contentStart_.x + moved.x : 0, vertical ? contentStart_.y + moved.y : 0};
    Vector3 p = c->transform().position();
    MoveContent({horizontal ? target.x - p.x : 0, vertical ? target.y - p.y : 0});
    NotifyIfChanged();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!content || !IsActiveAndEnabled()) return;
    EnsureBaseline();
    // The wheel turned up shows what is above: the content moves down.
    float d = -data.scrollDelta * scrollSensitivity;
    // Vertical scrolling takes the wheel when it is on; the wheel moves the content sideways only
    // in a view that scrolls horizontally alone.
    MoveContent(vertical ? Vector2{0, d} : Vector2{horizontal ? d : 0, 0});
    NotifyIfChanged();
}

void ScrollRect::LateRefresh() {
    if (!content || !IsActiveAndEnabled()) return;
    EnsureBaseline();
    // A zero move still applies the bounds correction. During a drag this is left to OnDrag.
    if (!dragging_) MoveContent({});
    NotifyIfChanged();
}

void ScrollRect::EnsureBaseline() {
    if (!notified_) notified_ = normalizedPosition();
}

void ScrollRect::NotifyIfChanged() {
    Vector2 now = normalizedPosition();
    if (notified_ && std::abs(notified_->x - now.x) < 1e-5f && std::abs(notified_->y - now.y) < 1e-5f) return;
    // Stored before the event is raised, so a handler that scrolls the view again is compared with
    // this position, not the previous one.
    notified_ = now;
    onValueChanged.Invoke(now);
}

}  // namespace engine::ui
