#pragma once
// A screen-overlay root: its world space is screen pixels with the origin at the bottom-left, scaled from
// the reference resolution by screen width. It fits its root to the screen when it wakes and whenever the
// screen size changes. Canvases draw back to front by sortingOrder, then by root order.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 2400};

    float scaleFactor() const { return scaleFactor_; }
    // Sizes, centres and scales the root for the current screen; cheap when nothing changed.
    void FitToScreen();

protected:
    void Awake() override { FitToScreen(); }
    void Update() override { FitToScreen(); }

private:
    float scaleFactor_ = 1;
    Vector2 fittedScreen_{-1, -1};
    Vector2 fittedReference_{-1, -1};
};

// Live canvas roots, back to front.
std::vector<GameObject*> CanvasesInDrawOrder(Engine& engine);

}  // namespace engine::ui
