/*
 * Turns one frame's pointer and keyboard state into calls on interface components. HandleInput
 * casts at most one ray and passes the hit object to the press, release, wheel and hover steps,
 * which climb from it to the nearest object with a fitting handler. Press stores its click and
 * drag targets, and Hold and Release work from those until Release clears them, so a gesture stays
 * with the objects it began on. Targets, focused field and scroll views are kept as Refs and
 * looked up again at each use, because handlers may destroy them. LateUpdate then serves the
 * screen keyboard and the registered scroll views.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

// The nearest object from `from` upward with an active, enabled component of type I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    // A disabled handler is stepped over, so the search goes on to the objects above it.
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return o;
    return nullptr;
}

// Runs `call` on every active, enabled component of type I on `target`; a throwing handler is logged.
template <class I, class F>
void Send(GameObject* target, const char* step, F&& call) {
    if (!target) return;
    // The receivers are collected before the first call, because a handler may add or remove
    // components and upset a running loop. Each is checked again just before its turn, so one that
    // an earlier handler destroyed or disabled is skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<I*>(c)) Guard(*c, step, [&] { call(*receiver); });
    }
}

void ForSelectables(GameObject* target, void (*apply)(Selectable&, bool), bool value) {
    if (!target) return;
    for (Selectable* s : target->GetComponents<Selectable>()) apply(*s, value);
}

}  // namespace

void EventSystem::FrameBegin() {
    // Canvases follow the screen before anything is hit-tested against them.
    for (GameObject* root : CanvasesInDrawOrder(Engine::Get()))
        if (Canvas* canvas = root->GetComponent<Canvas>()) canvas->FitToScreen();
}

GameObject* EventSystem::Raycast(Vector2 p) {
    // The walk goes from back to front and a later hit replaces an earlier one, so what remains at
    // the end is the topmost. Stopping at the first hit would return the bottom one.
    GameObject* hit = nullptr;
    for (GameObject* root : CanvasesInDrawOrder(Engine::Get())) {
        CanvasWalker::Walk(*root, [&](GameObject& object, const UiNodeState& state) {
            if (!state.blocksRaycasts || (state.clip && !state.clip->Contains(p))) return;
            for (Graphic* g : object.GetComponents<Graphic>())
                if (g->raycastTarget && g->IsActiveAndEnabled() && g->ContainsWorldPoint(p)) hit = &object;
        });
    }
    return hit;
}

InputField* EventSystem::focusedField() const { return focused_.Get(); }

void EventSystem::SetFocusedField(InputField* field) {
    if (field != focused_) Engine::VisibleChanged();
    focused_ = field;
}

GameObject* EventSystem::Pick(Vector2 p) { return FindHandler<IPointerClickHandler>(Raycast(p)); }

void EventSystem::HandleInput() {
    Input& input = Engine::Get().input();
    Vector2 p = input.pointerPosition();
    bool pressed = input.pointerPressed();
    bool released = input.pointerReleased();
    bool hovering = input.pointerPresent() && !input.pointerHeld();
    bool scrolling = input.scrollDelta() != 0;
    // One raycast per frame serves every event of the frame.
    GameObject* hit = (pressed || released || hovering || scrolling) ? Raycast(p) : nullptr;

    // Press and release are tested separately, press first, so a tap that starts and ends within
    // one frame still finds its target set and clicks.
    if (pressed)
        Press(p, hit);
    else if (input.pointerHeld() && pressing_)
        Hold(p);
    if (released && pressing_) {
        if (input.pointerPresent())
            Release(p, hit);
        else
            Release(lastPosition_, nullptr, true);  // cancelled: no click, and a drag stops where it was
    }
    if (scrolling) Scroll(p, input.scrollDelta(), hit);
    // A held pointer passes null here, which clears the hover state for as long as the press
    // lasts.
    Hover(hovering ? hit : nullptr);
    Type();
    lastPosition_ = p;
}

void EventSystem::Press(Vector2 p, GameObject* hit) {
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = p;
    // Both targets are found now, and they may differ: for a button inside a scroll view, the
    // button is the click target and the view is the drag target.
    pressTarget_ = FindHandler<IPointerClickHandler>(hit);
    dragTarget_ = FindHandler<IDragHandler>(hit);
    InputField* focused = focused_.Get();
    // A press on the focused field itself keeps the edit going; a press on nothing ends it too,
    // since the target is then null.
    if (focused && &focused->gameObject() != pressTarget_.Get()) focused->EndEdit();
    SetPressedLook(true);
}

void EventSystem::Hold(Vector2 p) {
    PointerEventData data{p, pressPosition_, p - lastPosition_, 0};
    if (!dragging_) {
        // The distance is measured from the press, not from the last frame: pressed at (100, 100),
        // a pointer at (100, 112) is still a press and one at (100, 113) starts a drag. With no
        // drag target the gesture stays a press however far it moves.
        if (!dragTarget_ || (p - pressPosition_).Length() <= kDragThreshold) return;
        // From here on the gesture is a drag: the pressed widget lets go and will not be clicked.
        dragging_ = true;
        SetPressedLook(false);
        // The delta sent here is this frame's step only, not the whole way from the press. OnDrag
        // follows from the next moving frame on.
        Send<IDragHandler>(dragTarget_.Get(), "OnBeginDrag", [&](IDragHandler& h) { h.OnBeginDrag(data); });
        return;
    }
    if (data.delta.x != 0 || data.delta.y != 0)
        Send<IDragHandler>(dragTarget_.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Vector2 p, GameObject* hit, bool cancelled) {
    PointerEventData data{p, pressPosition_, p - lastPosition_, 0, cancelled};
    SetPressedLook(false);
    if (dragging_) {
        // The last step is delivered before the drag ends, so the handler finishes at the release
        // point. A cancelled release passes lastPosition_ as p, which makes the delta zero and
        // skips this.
        if (data.delta.x != 0 || data.delta.y != 0)
            Send<IDragHandler>(dragTarget_.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
        Send<IDragHandler>(dragTarget_.Get(), "OnEndDrag", [&](IDragHandler& h) { h.OnEndDrag(data); });
    } else if (GameObject* target = pressTarget_.Get();
               target && FindHandler<IPointerClickHandler>(hit) == target) {
        Send<IPointerClickHandler>(target, "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Cleared only after the handlers have run, since the sends above read the stored targets.
    pressing_ = dragging_ = false;
    pressTarget_ = nullptr;
    dragTarget_ = nullptr;
}

void EventSystem::Scroll(Vector2 p, float delta, GameObject* hit) {
    PointerEventData data{p, p, {}, delta};
    Send<IScrollHandler>(FindHandler<IScrollHandler>(hit), "OnScroll",
                         [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Hover(GameObject* hit) {
    GameObject* now = FindHandler<Selectable>(hit);
    // Selectables are told about changes only, not once per frame while the pointer rests on them.
    if (now == hoverTarget_.Get()) return;
    ForSelectables(
        hoverTarget_.Get(), [](Selectable& s, bool v) { s.SetPointerInside(v); }, false);
    hoverTarget_ = now;
    ForSelectables(
        now, [](Selectable& s, bool v) { s.SetPointerInside(v); }, true);
}

void EventSystem::SetPressedLook(bool pressed) {
    ForSelectables(
        pressTarget_.Get(), [](Selectable& s, bool v) { s.SetPressed(v); }, pressed);
}

void EventSystem::Type() {
    InputField* field = focused_.Get();
    if (!field) return;
    // The field may have ended its edit or been disabled since it took the focus; it is then
    // forgotten and the frame's text is dropped.
    if (!field->isFocused() || !field->IsActiveAndEnabled()) {
        focused_ = nullptr;
        return;
    }
    const Input& input = Engine::Get().input();
    if (input.typedText().empty() && input.keysPressed().empty()) return;
    Guard(*field, "ProcessInput", [&] { field->ProcessInput(input.typedText(), input.keysPressed()); });
}

void EventSystem::RegisterScrollRect(ScrollRect& scroll) {
    // Registering twice is harmless: a view already in the list is not added again, so it is
    // refreshed once per frame.
    for (auto& ref : scrollRects_)
        if (ref.Get() == &scroll) return;
    scrollRects_.emplace_back(&scroll);
}

void EventSystem::LateUpdate() {
    InputField* field = focused_.Get();
    keyboard_.Follow(field && field->isFocused() && field->IsActiveAndEnabled() ? field : nullptr);
    // Destroyed views leave the list here; disabled ones stay registered and are skipped below
    // until they are enabled again.
    std::erase_if(scrollRects_, [](const Ref<ScrollRect>& ref) { return !ref; });
    auto live = scrollRects_;  // a handler may enable more views
    for (auto& ref : live)
        if (ScrollRect* s = ref.Get(); s && s->IsActiveAndEnabled())
            Guard(*s, "LateRefresh", [&] { s->LateRefresh(); });
}

}  // namespace engine::ui
