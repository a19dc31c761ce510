#pragma once
// What a component tells the layout groups about its wanted size along one axis. Components that size
// themselves (text, images, layout groups, LayoutElement) implement ILayoutElement; the layout picks, per
// value, the source with the highest priority that sets it (a negative value sets nothing).

#include "engine/RectTransform.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual LayoutSizes GetLayoutSizes(Axis axis) const = 0;
    virtual int layoutPriority() const { return 0; }
};

// Asks for the layout under and around `object` to be recomputed before the frame is drawn: what `object`
// reports to layout, or how it lays out its children, changed.
void MarkLayoutDirty(GameObject& object);

// Tells layout when a component that takes part in it is switched on or off. One switched off together with
// its object and back on with it changed nothing layout kept (the activation is reported as a change of the
// object), so only a switch of the component itself, its first start or its removal counts as a change.
class LayoutPresence {
public:
    LayoutPresence() = default;
    // A copy is a new component.
    LayoutPresence(const LayoutPresence&) {}
    LayoutPresence& operator=(const LayoutPresence&) { return *this; }

    // `controller`: a layout group or a content size fitter, which lays something out when it comes back.
    void Enabled(Component& component, bool controller);
    void Disabled(Component& component);

private:
    bool offWithObject_ = false;
};

}  // namespace engine::ui
