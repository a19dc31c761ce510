#include "hosts/headless/ScreenCapture.h"

#include "engine/ui/DrawListBuilder.h"
#include "hosts/sdl/SoftwareRenderer.h"

namespace hosts {

ScreenCapture::ScreenCapture() = default;
ScreenCapture::~ScreenCapture() = default;

engine::Result<void> ScreenCapture::Save(engine::Engine& engine, int width, int height,
                                         const std::string& path) {
    if (width <= 0 || height <= 0) return engine::Error{"the screen has no size"};
    if (!renderer_)
        renderer_ = std::make_unique<SoftwareRenderer>(width, height);
    else if (renderer_->width() != width || renderer_->height() != height)
        renderer_->Resize(width, height);
    renderer_->Render(engine::ui::BuildDrawList(engine));
    return renderer_->SavePng(path);
}

}  // namespace hosts
