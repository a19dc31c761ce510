#pragma once
// Screenshots for the automation: the current frame's draw list rendered offscreen with the window host's
// software renderer and saved as a PNG. The renderer is kept between screenshots and follows the screen size.

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Result.h"

namespace hosts {

class SoftwareRenderer;

class ScreenCapture {
public:
    ScreenCapture();
    ~ScreenCapture();

    engine::Result<void> Save(engine::Engine& engine, int width, int height, const std::string& path);

private:
    std::unique_ptr<SoftwareRenderer> renderer_;
};

}  // namespace hosts
