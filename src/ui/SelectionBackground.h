#pragma once
// Put beside the Button of the option picker's full-screen background: a tap on it closes the picker.
// The picker itself decides whether the background takes taps (its disableOutside).

#include "engine/Component.h"

namespace quil::ui {

class SelectionBackground final : public engine::Component {
    ENGINE_COMPONENT(SelectionBackground)

protected:
    void Awake() override;
};

}  // namespace quil::ui
