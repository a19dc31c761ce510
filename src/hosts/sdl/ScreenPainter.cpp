#include "hosts/sdl/ScreenPainter.h"

#include "engine/Engine.h"
#include "engine/ui/DrawListBuilder.h"

namespace hosts {

ScreenPainter::ScreenPainter(int width, int height, bool everyFrame)
    : screen_(width, height), everyFrame_(everyFrame) {}

bool ScreenPainter::Paint(engine::Engine& engine) {
    // Taken either way, so that switching the reference on and off leaves no stale change behind.
    bool changed = engine.TakeVisibleChange();
    if (!changed && !everyFrame_) return false;
    screen_.Render(engine::ui::BuildDrawList(engine));
    return true;
}

}  // namespace hosts
