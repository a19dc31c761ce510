#pragma once
// Asks the host for the on-screen keyboard while a text field is focused and lets it go when the field loses
// focus (once the finger that took the focus away is lifted). Where the keyboard covers the screen, the
// nearest scroll view above the field gets room below its content for as long as the keyboard is up and
// scrolls the field to just above it. Hosts are not told how tall the keyboard is, so it counts as covering
// the bottom 40 % of the screen.

#include <optional>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {

class InputField;
class ScrollRect;

class ScreenKeyboard {
public:
    static constexpr float kCoveredShare = 0.4f;
    static constexpr float kGap = 24;  // screen pixels between the field and the keyboard

    // After the frame's layout, with the field being edited or nullptr.
    void Follow(InputField* focused);

private:
    void ScrollAboveKeyboard(InputField& field);
    void ReleaseScroll();

    Ref<InputField> field_;
    Ref<ScrollRect> scroll_;       // the view given room for the keyboard
    std::optional<Rect> shownAt_;  // the rectangle the host was last given
};

}  // namespace engine::ui
