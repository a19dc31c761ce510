/*
 * Fit works out the scale and margins once, and the other methods apply them in either direction,
 * flipping y on the way.
 */
#include "hosts/sdl/ScreenView.h"

#include <algorithm>

namespace hosts {

ScreenView ScreenView::Fit(float windowWidth, float windowHeight, int screenWidth, int screenHeight) {
    ScreenView view;
    view.screenWidth = std::max(1, screenWidth);
    view.screenHeight = std::max(1, screenHeight);
    // The tighter axis decides: a 1080x2400 screen in a 1080x1200 window gets scale 0.5 and left
    // 270. The lower bound keeps ToScreen from dividing by zero when the window has no size.
    view.scale = std::max(1e-4f, std::min(windowWidth / view.screenWidth, windowHeight / view.screenHeight));
    view.left = (windowWidth - view.screenWidth * view.scale) / 2;
    view.top = (windowHeight - view.screenHeight * view.scale) / 2;
    return view;
}

engine::Vector2 ScreenView::ToScreen(float windowX, float windowY) const {
    return {(windowX - left) / scale, screenHeight - (windowY - top) / scale};
}

engine::Rect ScreenView::ToWindow(engine::Rect screen) const {
    return {left + screen.x * scale, top + (screenHeight - screen.yMax()) * scale, screen.width * scale,
            screen.height * scale};
}

bool ScreenView::Contains(float windowX, float windowY) const {
    engine::Vector2 p = ToScreen(windowX, windowY);
    return p.x >= 0 && p.y >= 0 && p.x < screenWidth && p.y < screenHeight;
}

}  // namespace hosts
