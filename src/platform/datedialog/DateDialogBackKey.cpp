#include "platform/datedialog/DateDialogBackKey.h"

#include "engine/Engine.h"
#include "platform/datedialog/DateDialogView.h"

namespace platform {

void DateDialogBackKey::Install() { engine::Engine::Get().EnsureSystem<DateDialogBackKey>(); }

void DateDialogBackKey::HandleInput() {
    auto& engine = engine::Engine::Get();
    if (!engine.input().GetBackKeyDown()) return;
    // A closing dialog is hidden at once, so only open ones are found; the last one is drawn on top.
    auto open = engine.FindObjectsOfType<DateDialogView>();
    if (open.empty()) return;
    engine.input().ConsumeKey(engine::Key::Back);
    open.back()->Cancel();
}

}  // namespace platform
