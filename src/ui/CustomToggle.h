#pragma once
// A two-state switch made of a button and a target object: the switch is on exactly while the target is
// active in the hierarchy. A click raises onValueChanged with the opposite of the current state; the switch's
// own handler is always the first listener, so later subscribers already see the new state through IsOn.
// Screens may invoke onValueChanged themselves to force a state.

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class CustomToggle final : public quil::CustomBehaviour {
    ENGINE_COMPONENT(CustomToggle)
public:
    using OnValueChanged = engine::Event<bool>;

    engine::Ref<engine::GameObject> isOnObjectTarget;
    bool hideOther = false;
    engine::Ref<engine::GameObject> otherObject;  // shown while off, when hideOther
    engine::Ref<engine::ui::Button> btn;          // this object's button, found when it wakes
    OnValueChanged onValueChanged;

    CustomToggle();
    // Copies the settings; the copy's event gets its own first handler (events copy no listeners).
    CustomToggle(const CustomToggle& other);

    bool IsOn() const;
    void OnClick(bool isOn);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    OnValueChanged::ListenerId onClickId_ = 0;
    engine::Event<>::ListenerId buttonId_ = 0;
};

}  // namespace korvane::main
