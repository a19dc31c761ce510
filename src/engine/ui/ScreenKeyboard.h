#pragma once
// Asks the host for the on-screen keyboard while a text field is focused and lets it go when the field loses
// focus (once the finger that took the focus away is lifted). The nearest scroll view above the field scrolls
// it (as far as the view goes) to just above the keyboard. Hosts are not told how tall the keyboard is, so it
// counts as covering the bottom 40 % of the screen.

#include <optional>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {

class InputField;

class ScreenKeyboard {
public:
    static constexpr float kCoveredShare = 0.4f;
    static constexpr float kGap = 24;  // screen pixels between the field and the keyboard

    // After the frame's layout, with the field being edited or nullptr.
    void Follow(InputField* focused);

private:
    Ref<InputField> field_;
    std::optional<Rect> shownAt_;  // the rectangle the host was last given
};

}  // namespace engine::ui
