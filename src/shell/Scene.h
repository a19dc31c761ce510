#pragma once
// The only way screens move: Next loads a screen and may remember the one being left on the back stack;
// Previous walks the stack back.

#include <functional>
#include <string>

#include "engine/SceneManager.h"
#include "shell/SceneEnum.h"

namespace korvane::main {

class Scene {
public:
    using SceneLoaded = std::function<void(const std::string&, engine::LoadSceneMode)>;
    using ListenerId = engine::Event<const std::string&, engine::LoadSceneMode>::ListenerId;

    static std::string CurrentSceneName();
    static SceneEnum CurrentScene();
    static ListenerId SubscribeOnSceneLoaded(SceneLoaded callback);
    static void UnsubscribeOnSceneLoaded(ListenerId id);

    static void Next(SceneEnum targetScene, bool save);
    static void Previous(SceneEnum currentScene);
};

}  // namespace korvane::main
