/*
 * Scales a root canvas to the screen by width and collects the live canvases for drawing.
 * FitToScreen remembers the screen size and reference resolution it last applied; both start at
 * -1, so the first fit goes through and later calls return early until one changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine::ui {

void Canvas::FitToScreen() {
    // Only a root is fitted: a canvas lower in a tree is an ordinary object.
    if (!Engine::Exists() || gameObject().parent()) return;
    const Application& app = Engine::Get().application();
    Vector2 screen{static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
    if (screen == fittedScreen_ && referenceResolution == fittedReference_) return;
    fittedScreen_ = screen;
    fittedReference_ = referenceResolution;
    // Falls back to 1 when either width is not positive, which also keeps the division below from
    // dividing by zero.
    scaleFactor_ = referenceResolution.x > 0 && screen.x > 0 ? screen.x / referenceResolution.x : 1;
    RectTransform& t = transform();
    t.SetPivot({0.5f, 0.5f});
    // Size times scale gives the screen again: 540 x 960 with a reference width of 1080 scales by
    // 0.5 and sizes the root 1080 x 1920.
    t.SetSizeDelta(screen * (1 / scaleFactor_));
    t.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    t.SetAnchoredPosition(screen * 0.5f);
}

std::vector<GameObject*> CanvasesInDrawOrder(Engine& engine) {
    std::vector<std::pair<int, GameObject*>> found;
    engine.ForEachRoot([&](GameObject& root) {
        if (!root.IsLive()) return;
        Canvas* canvas = root.GetComponent<Canvas>();
        if (canvas && canvas->enabled()) found.emplace_back(canvas->sortingOrder, &root);
    });
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> roots;
    roots.reserve(found.size());
    for (auto& [order, root] : found) roots.push_back(root);
    return roots;
}

}  // namespace engine::ui
