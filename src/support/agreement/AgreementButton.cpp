/*
 * Uses the assigned button, or in Awake the one on its own object, and in Start wires its tap to
 * open the user agreement.
 */
#include "support/agreement/AgreementButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "support/agreement/TermConditionManager.h"

namespace korvane::main {

void AgreementButton::Awake() {
    if (!btn) btn = gameObject().GetComponent<engine::ui::Button>();
}

void AgreementButton::Start() {
    if (!btn) {
        engine::Log::Warning("AgreementButton: no button on " + gameObject().name());
        return;
    }
    engine::Ref<AgreementButton> self(this);
    btn->onClick.AddListener([self] {
        if (!self) return;
        // Looked up at the tap rather than in Start, so a manager that appears after this button
        // is still found.
        TermConditionManager* manager = self->gameObject().GetComponent<TermConditionManager>();
        if (!manager) manager = TermConditionManager::Instance();
        if (manager)
            manager->Show();
        else
            engine::Log::Warning("AgreementButton: no agreement manager");
    });
}

}  // namespace korvane::main
