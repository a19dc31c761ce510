#pragma once
// Layout, in brief: layout groups place and size the children of their object, a ContentSizeFitter sizes its
// own object, and every component implementing ILayoutElement (LayoutElement, text, images, the groups
// themselves) says what size it wants along each axis. The LayoutSystem reruns the layout of a tree only
// when something in it changed, sizes bottom-up and then positions top-down, the horizontal axis before the
// vertical one so that wrapped text knows its width before it is asked for its height.
//
// LayoutUtility resolves what the components of one object want along an axis.

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutSizes.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;

class LayoutUtility {
public:
    // Per value, the ILayoutElement of the highest priority that sets it wins (among equals, the largest);
    // a value nobody sets is 0. An element's preferred size never counts for less than its own minimum.
    static LayoutSizes GetLayoutSizes(const GameObject& object, Axis axis);
    static float GetMinSize(const GameObject& object, Axis axis) { return GetLayoutSizes(object, axis).min; }
    static float GetPreferredSize(const GameObject& object, Axis axis) {
        return GetLayoutSizes(object, axis).preferred;
    }
    static float GetFlexibleSize(const GameObject& object, Axis axis) {
        return GetLayoutSizes(object, axis).flexible;
    }

    // Whether a component takes part in layout: enabled, on an object active in its hierarchy. The tree
    // does not have to be in a loaded scene, so a scene can be laid out while it is being built.
    static bool Participates(const Component& component);
    // Whether the layout group of its parent leaves `child` out: inactive, or its enabled LayoutElements
    // all ask to be ignored.
    static bool IsLeftOut(const GameObject& child);

    // What a component is to layout, or nullptr. Layout asks this of every component it passes, many times
    // per pass, so the answer is worked out once per component type: a dynamic_cast here costs a walk of
    // the class hierarchy with a string comparison per base, which dominated a list's layout.
    static const ILayoutElement* AsElement(const Component& component);
    static LayoutGroup* AsGroup(Component& component);
    static ContentSizeFitter* AsFitter(Component& component);
    static const LayoutElement* AsLayoutElement(const Component& component);
    // A layout group or a content size fitter: a component that lays something out.
    static bool IsController(const Component& component);
    // Both answers in one lookup, for the walk up the tree that asks them of every component it passes:
    // the group `component` is (or nullptr), and whether it lays something out.
    static LayoutGroup* AsController(Component& component, bool& controller);
};

inline float Along(Vector2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
inline float Along(Vector3 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
inline void SetAlong(Vector2& v, Axis axis, float value) { (axis == Axis::Horizontal ? v.x : v.y) = value; }
inline Vector2 SizeOf(const RectTransform& transform) {
    Rect r = transform.rect();
    return {r.width, r.height};
}

}  // namespace engine::ui
