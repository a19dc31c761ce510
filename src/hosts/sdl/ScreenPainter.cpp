#include "hosts/sdl/ScreenPainter.h"

#include "engine/Engine.h"
#include "engine/ui/DrawListBuilder.h"

namespace hosts {

ScreenPainter::ScreenPainter(int width, int height, bool everyFrame)
    : screen_(width, height), everyFrame_(everyFrame) {}

std::vector<SoftwareRenderer::Box> ScreenPainter::Paint(engine::Engine& engine) {
    // Taken either way, so that the reference leaves no change behind for the next frame.
    bool changed = engine.TakeVisibleChange();
    if (everyFrame_) {
        screen_.Render(engine::ui::BuildDrawList(engine));
        return {{0, 0, screen_.width(), screen_.height()}};
    }
    if (!changed) return {};
    return screen_.RenderChanges(engine::ui::BuildDrawList(engine));
}

}  // namespace hosts
