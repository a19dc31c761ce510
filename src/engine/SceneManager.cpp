/*
 * Keeps a process-wide table of scene builders by name and records load requests, without building
 * anything itself.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"

namespace engine {

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    // Created on first use, so registration works even during static initialisation.
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return Builders().contains(name); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Warning("Scene '" + name + "' is not registered");
        return false;
    }
    // A later request replaces one not yet taken.
    pending_ = name;
    return true;
}

}  // namespace engine
