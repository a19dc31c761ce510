/*
 * Copies the popup's visible texts and button labels into a plain snapshot.
 */
#include "ui/PopupProbe.h"

#include "engine/Engine.h"
#include "ui/PopupManager.h"

namespace quil::ui {

PopupSnapshot ProbePopup() {
    if (!engine::Engine::Exists()) return {};
    auto* manager = engine::Engine::Get().FindObjectOfType<PopupManager>();
    // IsShowUp holds during the slide out, so a closing popup still counts as shown.
    if (!manager || !manager->IsShowUp()) return {};
    return {true, manager->ShownTitle(), manager->ShownMessage(), manager->ShownNotice(),
            manager->ButtonLabels()};
}

}  // namespace quil::ui
