#pragma once
// What a component tells the layout groups about its wanted size along one axis. Components that size
// themselves (text, images, layout groups, LayoutElement) implement ILayoutElement; the layout picks, per
// value, the source with the highest priority that sets it (a negative value sets nothing).

#include "engine/RectTransform.h"

namespace engine {
class GameObject;
}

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

// Asks for the layout under and around `object` to be recomputed before the frame is drawn.
void MarkLayoutDirty(GameObject& object);

}  // namespace engine::ui
