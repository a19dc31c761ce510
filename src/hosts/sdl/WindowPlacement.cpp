#include "hosts/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace hosts {
namespace {

// Room left on a desktop display for its panels and the window's title bar.
constexpr float kDesktopShare = 0.9f;

}  // namespace

WindowPlacement PlaceWindow(int displayWidth, int displayHeight, int askedWidth, int askedHeight) {
    if (displayWidth > 0 && displayHeight > displayWidth) return {displayWidth, displayHeight, true};
    WindowPlacement placement{askedWidth, askedHeight, false};
    if (displayWidth <= 0 || displayHeight <= 0) return placement;
    float shrink = std::min(
        {1.0f, kDesktopShare * displayWidth / askedWidth, kDesktopShare * displayHeight / askedHeight});
    placement.width = std::max(1, static_cast<int>(std::lround(askedWidth * shrink)));
    placement.height = std::max(1, static_cast<int>(std::lround(askedHeight * shrink)));
    return placement;
}

}  // namespace hosts
