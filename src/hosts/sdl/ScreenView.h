#pragma once
// Where the screen is shown inside the window: scaled to fit, centred, its aspect kept. Maps window
// coordinates (top-left origin) to screen pixels (bottom-left origin) for the pointer, and screen
// rectangles back to the window for the on-screen keyboard.

#include <optional>

#include "engine/Math.h"

namespace hosts {

struct ScreenView {
    int screenWidth = 1080;
    int screenHeight = 2400;
    float scale = 1;  // window units per screen pixel
    float left = 0;   // where the screen starts in the window
    float top = 0;

    static ScreenView Fit(float windowWidth, float windowHeight, int screenWidth, int screenHeight);
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    // A screen rectangle in window units, with `y` its top edge (window coordinates run down).
    engine::Rect ToWindow(engine::Rect screen) const;
    bool Contains(float windowX, float windowY) const;
};

}  // namespace hosts
