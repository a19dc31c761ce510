#pragma once
// Visits a canvas tree in draw order (parents before children, siblings in order) with what its ancestors
// impose on each object: group alpha, whether raycasts may hit it, and the clip rectangle (the intersection
// of every RectMask2D and scroll-view viewport above it, in world space). Inactive subtrees are skipped. The
// draw list and the raycaster both walk with it, so what is clipped away can neither be seen nor tapped.

#include <functional>
#include <optional>
#include <vector>

#include "engine/GameObject.h"

namespace engine::ui {

struct UiNodeState {
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

class CanvasWalker {
public:
    using Visit = std::function<void(GameObject&, const UiNodeState&)>;

    // `leave` (optional) runs after an object's subtree.
    static void Walk(GameObject& root, const Visit& enter, const Visit& leave = nullptr);

private:
    static void Node(GameObject& object, UiNodeState state, std::vector<ObjectId>& viewports,
                     const Visit& enter, const Visit& leave);
};

// The overlap of two rectangles (empty, at a's corner, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine::ui
