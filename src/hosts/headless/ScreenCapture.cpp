/*
 * Builds the draw list from the engine's present state, renders it offscreen and writes the PNG,
 * timing the two steps separately. It runs no frame itself, so the picture shows whatever the last
 * one left.
 */
#include "hosts/headless/ScreenCapture.h"

#include <chrono>
#include <cstdio>

#include "engine/Log.h"
#include "engine/ui/DrawListBuilder.h"
#include "hosts/sdl/SoftwareRenderer.h"

namespace hosts {

// Defined here, where SoftwareRenderer is a complete type, because the unique_ptr member must be
// able to delete it.
ScreenCapture::ScreenCapture() = default;
ScreenCapture::~ScreenCapture() = default;

engine::Result<void> ScreenCapture::Save(engine::Engine& engine, int width, int height,
                                         const std::string& path) {
    if (width <= 0 || height <= 0) return engine::Error{"the screen has no size"};
    if (!renderer_)
        renderer_ = std::make_unique<SoftwareRenderer>(width, height);
    else if (renderer_->width() != width || renderer_->height() != height)
        renderer_->Resize(width, height);
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    renderer_->Render(engine::ui::BuildDrawList(engine));
    auto rendered = Clock::now();
    // The result is held until the timing is logged, so a failed save is logged too before its
    // error is returned.
    auto saved = renderer_->SavePng(path);
    // A driver that times a screenshot takes the save off to get to the moment the frame was drawn.
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    char line[96];
    std::snprintf(line, sizeof line, "screenshot: drawn in %.2f ms, saved in %.2f ms", ms(rendered - start),
                  ms(Clock::now() - rendered));
    engine::Log::Debug(line);
    return saved;
}

}  // namespace hosts
