#include "support/photo/PhotoSheetBackKey.h"

#include "engine/Engine.h"
#include "support/photo/PhotoSheet.h"

namespace korvane::main {

void PhotoSheetBackKey::Install() { engine::Engine::Get().EnsureSystem<PhotoSheetBackKey>(); }

void PhotoSheetBackKey::HandleInput() {
    auto& engine = engine::Engine::Get();
    if (!engine.input().GetBackKeyDown()) return;
    PhotoSheet* top = nullptr;
    for (PhotoSheet* sheet : engine.FindObjectsOfType<PhotoSheet>())
        if (sheet->isShowUp && sheet->outsidePopupBtn) top = sheet;
    if (!top) return;
    engine.input().ConsumeKey(engine::Key::Back);
    // The background's own handler knows how its sheet closes (the viewer runs its caller's callback).
    top->outsidePopupBtn->onClick.Invoke();
}

}  // namespace korvane::main
