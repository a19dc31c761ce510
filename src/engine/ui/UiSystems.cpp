/*
 * Each system is added only when a lookup finds none, so repeated calls do not pile up copies.
 */
#include "engine/ui/UiSystems.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"

namespace engine::ui {

void InstallUi(Engine& engine) {
    if (!engine.GetSystem<LayoutSystem>()) engine.AddSystem<LayoutSystem>();
    if (!engine.GetSystem<EventSystem>()) engine.AddSystem<EventSystem>();
}

}  // namespace engine::ui
