/*
 * Makes sure the engine has both interface systems, asking for layout before events.
 */
#include "engine/ui/UiSystems.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"

namespace engine::ui {

void InstallUi(Engine& engine) {
    engine.EnsureSystem<LayoutSystem>();
    engine.EnsureSystem<EventSystem>();
}

}  // namespace engine::ui
