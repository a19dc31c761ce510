/*
 * Walks a tree recursively, handing each object the alpha, raycast flag and clip gathered from its
 * ancestors and itself. The state travels by value, so a change reaches the subtree but not the
 * siblings, while the list of viewport ids is shared by the whole walk.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that merely touch count as empty: spans 0 to 10 and 10 to 20 give x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasWalker::Walk(GameObject& root, const Visit& enter, const Visit& leave) {
    std::vector<ObjectId> viewports;
    Node(root, {}, viewports, enter, leave);
}

void CanvasWalker::Node(GameObject& object, UiNodeState state, std::vector<ObjectId>& viewports,
                        const Visit& enter, const Visit& leave) {
    if (!object.activeInHierarchy()) return;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25, while blocksRaycasts can be
        // turned off on the way down but not on again.
        state.alpha *= group->alpha;
        if (!group->blocksRaycasts) state.blocksRaycasts = false;
    }
    // True when a scroll view visited earlier named this object as its viewport.
    bool clips = std::find(viewports.begin(), viewports.end(), object.Id()) != viewports.end();
    for (RectMask2D* mask : object.GetComponents<RectMask2D>())
        if (mask->enabled()) clips = true;
    for (ScrollRect* scroll : object.GetComponents<ScrollRect>()) {
        if (!scroll->enabled()) continue;
        GameObject& view = scroll->viewportObject();
        if (&view == &object)
            clips = true;
        else
            viewports.push_back(view.Id());  // the viewport lies below: clip when it is reached
    }
    if (clips) {
        Rect r = object.transform().WorldRect();
        // Set before enter runs, so the clipping object is itself visited with its own rectangle
        // applied.
        state.clip = state.clip ? Intersect(*state.clip, r) : r;
    }
    enter(object, state);
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Node(*children[i], state, viewports, enter, leave);
    if (leave) leave(object, state);
}

}  // namespace engine::ui
