#pragma once
// What the EventSystem hands to components under the pointer. A component receives an event when it
// implements the handler interface and is active and enabled; every such component on the receiving object
// gets it, in component order.

#include "engine/Math.h"

namespace engine::ui {

struct PointerEventData {
    Vector2 position;        // screen pixels, origin bottom-left
    Vector2 pressPosition;   // where the pointer went down
    Vector2 delta;           // movement since the previous frame
    float scrollDelta = 0;   // wheel, pixels, positive up
    bool cancelled = false;  // the host took the gesture back: a drag ends where it is, without a fling
};

// A press and a release on the same object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A press that moved further than the drag threshold goes to the nearest object with a drag handler.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
