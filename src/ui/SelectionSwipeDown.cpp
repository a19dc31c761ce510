/*
 * Looks the picker up once in Awake and compares only the two ends of a drag: pressed at y 900 and
 * released at 740 is exactly 160, which closes it.
 */
#include "ui/SelectionSwipeDown.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/SelectionManager.h"

namespace quil::ui {

void SelectionSwipeDown::Awake() {
    picker_ = gameObject().GetComponentInParent<SelectionManager>();
    if (!picker_) engine::Log::Warning("SelectionSwipeDown on " + gameObject().Path() + ": no picker above");
}

void SelectionSwipeDown::OnEndDrag(const engine::ui::PointerEventData& data) {
    // Screen y grows upwards.
    if (picker_ && data.pressPosition.y - data.position.y >= kCloseDistance) picker_->Hide();
}

}  // namespace quil::ui
