#pragma once
// An on/off switch: a tap flips it; its `graphic` (a check mark) is shown only while it is on.

#include "engine/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
};

}  // namespace engine::ui
