#pragma once
// A Selectable that raises onClick when tapped (or clicked from code) while it can be used.

#include "engine/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    Event<> onClick;

    // What a tap does: invokes onClick only when the button is active and interactable.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine::ui
