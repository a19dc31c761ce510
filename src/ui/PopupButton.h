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

// The label of a popup's secondary button on white, and the fill of a plain one under white: a grey that
// keeps 4.5:1 against white (the mid grey did not).
inline constexpr engine::Color kSecondaryGrey{0.4f, 0.4f, 0.4f, 1};

}  // namespace quil::ui
