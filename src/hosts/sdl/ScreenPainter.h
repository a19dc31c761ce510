#pragma once
// The window's screen: draws the engine's frame into the offscreen renderer, but only a frame that changed
// something visible, and of that only the rectangles that differ. An unchanged frame costs no draw list, no
// rendering and no upload.

#include <vector>

#include "hosts/sdl/SoftwareRenderer.h"

namespace engine {
class Engine;
}

namespace hosts {

class ScreenPainter {
public:
    // `everyFrame` draws every frame in full: the reference that resting is measured against.
    ScreenPainter(int width, int height, bool everyFrame = false);

    // Draws the frame the engine has just ticked when it needs drawing: the rectangles redrawn, none when
    // nothing was.
    std::vector<SoftwareRenderer::Box> Paint(engine::Engine& engine);

    SoftwareRenderer& screen() { return screen_; }

private:
    SoftwareRenderer screen_;
    bool everyFrame_;
};

}  // namespace hosts
