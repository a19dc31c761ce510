#pragma once
// What a caller asks of one popup button: its label, what a tap does, and its colours (0-1 floats).

#include <functional>
#include <string>

#include "engine/Math.h"

namespace quil::ui {

struct PopupButton {
    std::string buttonText;
    std::function<void()> buttonAction;
    engine::Color buttonColor{0, 0, 0, 0};
    engine::Color textColor{0, 0, 0, 0};
};

}  // namespace quil::ui
