/*
 * Destroys the objects that stay up for a signed-in user, looking each one up without creating it,
 * so a call with none of them present does nothing.
 */
#include "shell/home/SignedInFrame.h"

#include "engine/Engine.h"
#include "shell/home/MenuManager.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "ui/CanvasBackground.h"

namespace korvane::main {
namespace {

// Takes the whole hierarchy the component sits in, not just its own object.
void DestroyRootOf(engine::Component* component) {
    if (component) engine::Engine::Get().Destroy(*component->gameObject().root());
}

}  // namespace

void TearDownSignedInFrame() {
    auto& engine = engine::Engine::Get();
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Existing()) engine.Destroy(sheet->gameObject());
    DestroyRootOf(engine.FindObjectOfType<CanvasBackground>(true));
    DestroyRootOf(MenuManager::Existing());
}

}  // namespace korvane::main
