/*
 * Looks up the Button beside it and the picker above it once, on waking, and makes a click hide
 * that picker.
 */
#include "ui/SelectionBackground.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/SelectionManager.h"

namespace quil::ui {

void SelectionBackground::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    engine::Ref<SelectionManager> picker = gameObject().GetComponentInParent<SelectionManager>();
    if (!button || !picker) {
        engine::Log::Warning("SelectionBackground on " + gameObject().Path() +
                             ": needs a Button and a picker above");
        return;
    }
    // The Ref is tested at click time, since the picker may be gone by then.
    button->onClick.AddListener([picker] {
        if (picker) picker->Hide();
    });
}

}  // namespace quil::ui
