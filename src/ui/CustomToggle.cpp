/*
 * Turns a button click into a state change in two steps: the click raises onValueChanged with the
 * opposite of IsOn, and OnClick, subscribed to that event, switches the objects. No on/off flag is
 * stored, so a state forced through the event takes the same path as a click.
 */
#include "ui/CustomToggle.h"

namespace korvane::main {

// Subscribed at construction rather than when the object wakes, so that no screen can get in ahead of it.
CustomToggle::CustomToggle() {
    onClickId_ = onValueChanged.AddListener([this](bool isOn) { OnClick(isOn); });
}

// The handler captures this, so the copy subscribes one bound to itself; both listener ids start
// fresh.
CustomToggle::CustomToggle(const CustomToggle& other)
    : quil::CustomBehaviour(other),
      isOnObjectTarget(other.isOnObjectTarget),
      hideOther(other.hideOther),
      otherObject(other.otherObject),
      btn(other.btn) {
    onClickId_ = onValueChanged.AddListener([this](bool isOn) { OnClick(isOn); });
}

bool CustomToggle::IsOn() const {
    engine::GameObject* target = isOnObjectTarget.Get();
    // An active target under an inactive parent still reads as off.
    return target && target->activeInHierarchy();
}

void CustomToggle::OnClick(bool isOn) {
    if (engine::GameObject* target = isOnObjectTarget.Get()) target->SetActive(isOn);
    if (engine::GameObject* other = otherObject.Get(); hideOther && other) other->SetActive(!isOn);
}

void CustomToggle::Awake() {
    quil::CustomBehaviour::Awake();
    btn = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* button = btn.Get()) {
        // The button's listener holds a Ref, so a click finds nothing to do once the toggle is
        // gone.
        engine::Ref<CustomToggle> self(this);
        buttonId_ = button->onClick.AddListener([self] {
            if (CustomToggle* toggle = self.Get()) toggle->onValueChanged.Invoke(!toggle->IsOn());
        });
    }
}

void CustomToggle::OnDestroy() {
    onValueChanged.RemoveListener(onClickId_);
    if (engine::ui::Button* button = btn.Get()) button->onClick.RemoveListener(buttonId_);
}

}  // namespace korvane::main
