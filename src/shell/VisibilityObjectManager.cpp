/*
 * Finds the screen's manager and has every VisibilityObject the engine finds check its rules.
 */
#include "shell/VisibilityObjectManager.h"

#include "engine/Engine.h"
#include "shell/VisibilityObject.h"

namespace quil {
namespace {
engine::Ref<VisibilityObjectManager> cached;
}  // namespace

VisibilityObjectManager* VisibilityObjectManager::Instance() {
    // The Ref turns empty when its manager is destroyed, so the next screen triggers a new search.
    // The result is null if that screen has no manager.
    if (!cached) cached = engine::Engine::Get().FindObjectOfType<VisibilityObjectManager>();
    return cached.Get();
}

void VisibilityObjectManager::Evaluate() {
    for (VisibilityObject* rules : engine::Engine::Get().FindObjectsOfType<VisibilityObject>())
        rules->Check();
}

}  // namespace quil
