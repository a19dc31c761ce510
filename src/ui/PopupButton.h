#pragma once
// What a caller asks of one popup button: its label, what a tap does, and its colours (0-1 floats).

#include <functional>
#include <string>

#include "engine/Math.h"

namespace quil::ui {

// The popups' grey, as a button under white text or as text on a white button: 5.9:1 either way.
inline constexpr engine::Color kPopupGrey{100 / 255.0f, 100 / 255.0f, 106 / 255.0f, 1};
inline constexpr engine::Color kPopupWhite{1, 1, 1, 1};

struct PopupButton {
    std::string buttonText;
    std::function<void()> buttonAction;
    engine::Color buttonColor{0, 0, 0, 0};
    engine::Color textColor{0, 0, 0, 0};
};

}  // namespace quil::ui
