#pragma once
// The only way screens move: Next loads a screen and may remember the one being left on the back stack;
// Previous walks the stack back. A screen that must not be left unasked (sharing a position) sets a leave
// guard, which sees every move first and may hold it.

#include <functional>
#include <string>

#include "engine/Component.h"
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

    // Told of every Next and Previous before anything moves; true holds the move, which the guard may make
    // later by calling `leave`. One guard at a time; it lapses when `owner` is destroyed.
    using LeaveGuard = std::function<bool(std::function<void()> leave)>;
    static void SetLeaveGuard(const engine::Component& owner, LeaveGuard guard);
    static void ClearLeaveGuard(const engine::Component& owner);
};

}  // namespace korvane::main
