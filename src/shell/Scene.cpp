#include "shell/Scene.h"

#include <exception>
#include <stdexcept>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/ErrorHandler.h"
#include "shell/SceneStack.h"

namespace korvane::main {
namespace {

void Load(const std::string& name) {
    if (!engine::Engine::Get().scenes().LoadScene(name)) throw std::runtime_error("Scene '" + name + "' cannot be loaded");
}

template <class Body>
void Guarded(const char* where, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        quil::ErrorHandler::Record(where, "Korvane.Main", e.what(), Scene::CurrentSceneName(), "Quil.Scene");
    }
}

}  // namespace

std::string Scene::CurrentSceneName() { return engine::Engine::Get().scenes().activeSceneName(); }

SceneEnum Scene::CurrentScene() { return ParseSceneEnum(CurrentSceneName()).value_or(SceneEnum::None); }

Scene::ListenerId Scene::SubscribeOnSceneLoaded(SceneLoaded callback) {
    return engine::Engine::Get().scenes().sceneLoaded.AddListener(std::move(callback));
}

void Scene::UnsubscribeOnSceneLoaded(ListenerId id) { engine::Engine::Get().scenes().sceneLoaded.RemoveListener(id); }

void Scene::Next(SceneEnum targetScene, bool save) {
    if (save) {
        if (targetScene == SceneEnum::Logout) {
            quil::scene::SceneStack::Clear();
            targetScene = SceneEnum::SignIn;
        }
        quil::scene::SceneStack::SetLatest(CurrentSceneName());
    }
    Guarded("Quil.Scene.Next", [&] {
        if (targetScene == SceneEnum::None) {
            engine::Log::Debug("Target scene type is None!");
            return;
        }
        // FIXME: the persistent header's title and the side menu join here once the home screen exists.
        Load(std::string(ToString(targetScene)));
    });
}

void Scene::Previous(SceneEnum currentScene) {
    if (currentScene == SceneEnum::None) currentScene = CurrentScene();
    std::string name = quil::scene::SceneStack::GetLatest();
    bool atRoot = currentScene == SceneEnum::SplashScreen || currentScene == SceneEnum::SignIn ||
                  currentScene == SceneEnum::MenuHome;
    if (atRoot || name.empty()) {
        if (Account::Type() != AccountType::Guest)
            engine::Engine::Get().application().Quit();
        else
            Next(SceneEnum::SignIn, false);
        return;
    }
    Guarded("Quil.Scene.Previous", [&] { Load(name); });
}

}  // namespace korvane::main
