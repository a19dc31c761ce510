/*
 * Start settles which panel to use and StrectAround rewrites that panel's RectTransform.
 */
#include "ui/StretchManager.h"

#include "engine/Log.h"

namespace quil::ui {

void StretchManager::Start() {
    if (!useEditorConfig) thisPanel = &gameObject();
    StrectAround();
}

void StretchManager::StrectAround() {
    engine::GameObject* panel = thisPanel.Get();
    if (!panel) {
        engine::Log::Warning("StretchManager on " + gameObject().Path() + ": no panel to stretch");
        return;
    }
    engine::RectTransform& t = panel->transform();
    t.SetAnchors({0, 0}, {1, 1});
    t.SetPivot({0.5f, 0.5f});
    // Offsets are measured from the anchors, so zero puts each edge on the parent's.
    t.SetOffsetMin({0, 0});
    t.SetOffsetMax({0, 0});
}

}  // namespace quil::ui
