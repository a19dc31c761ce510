/*
 * Moves between screens by scene name, keeping the back stack, the header title and the "more"
 * panel in step. Next and Previous first put the move to the leave guard, then settle the target,
 * and only then update the title and load inside Guarded, which turns an exception into an error
 * record. The guard is one process-wide slot shared by all screens.
 */
#include "shell/Scene.h"

#include <exception>
#include <stdexcept>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/ErrorHandler.h"
#include "shell/DataMenu.h"
#include "shell/SceneStack.h"
#include "shell/home/MenuManager.h"
#include "shell/home/MoreMenuManager.h"

namespace korvane::main {
namespace {

// Runs before the load, while the old scene is still the current one, so the title is looked up by
// the target's name, such as "MenuStocks.title". Asking for the header may create it.
void UpdateHeaderTitle(const std::string& name) {
    if (MenuManager* menu = MenuManager::Instance())
        menu->UpdateTitle(DataMenu::Instance().GetDataCacheMenu(name + ".title"));
}

// Throws when the scene is refused, so call it inside Guarded.
void Load(const std::string& name) {
    if (!engine::Engine::Get().scenes().LoadScene(name))
        throw std::runtime_error("Scene '" + name + "' cannot be loaded");
}

// Runs `body` at once, which is why callers may capture by reference. Exceptions derived from
// std::exception end here as a record and are not passed on.
template <class Body>
void Guarded(const char* where, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        quil::ErrorHandler::Record(where, "Korvane.Main", e.what(), Scene::CurrentSceneName(), "Quil.Scene");
    }
}

struct Guard {
    engine::Ref<engine::Component> owner;
    Scene::LeaveGuard hold;
};

Guard& CurrentGuard() {
    static Guard guard;
    return guard;
}

// Whether the guard holds the move that `leave` makes.
bool Held(std::function<void()> leave) {
    Guard& guard = CurrentGuard();
    // A destroyed owner counts as no guard, so the move goes ahead.
    if (!guard.owner || !guard.hold) return false;
    // A copy: the guard may clear itself while it decides.
    Scene::LeaveGuard hold = guard.hold;
    return hold(std::move(leave));
}

}  // namespace

void Scene::SetLeaveGuard(const engine::Component& owner, LeaveGuard guard) {
    CurrentGuard() = Guard{const_cast<engine::Component*>(&owner), std::move(guard)};
}

// Does nothing unless `owner` set the present guard, so a screen that closes late cannot remove
// the guard of its successor.
void Scene::ClearLeaveGuard(const engine::Component& owner) {
    if (CurrentGuard().owner.Get() == &owner) CurrentGuard() = Guard{};
}

std::string Scene::CurrentSceneName() { return engine::Engine::Get().scenes().activeSceneName(); }

// A scene whose name is no enum member gives None.
SceneEnum Scene::CurrentScene() { return ParseSceneEnum(CurrentSceneName()).value_or(SceneEnum::None); }

Scene::ListenerId Scene::SubscribeOnSceneLoaded(SceneLoaded callback) {
    return engine::Engine::Get().scenes().sceneLoaded.AddListener(std::move(callback));
}

void Scene::UnsubscribeOnSceneLoaded(ListenerId id) {
    engine::Engine::Get().scenes().sceneLoaded.RemoveListener(id);
}

void Scene::Next(SceneEnum targetScene, bool save) {
    // `leave` repeats the whole call and so meets the guard again: the guard has to be cleared, or
    // answer false, before `leave` can get through.
    if (Held([targetScene, save] { Next(targetScene, save); })) return;
    if (save) {
        // With `save`, Logout is no scene to load: it empties the back stack and leads to SignIn.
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
        std::string name(ToString(targetScene));
        // These targets skip the title, and with it the creation of a header.
        if (targetScene != SceneEnum::SplashScreen && targetScene != SceneEnum::SignIn &&
            targetScene != SceneEnum::Logout && targetScene != SceneEnum::MenuUpdateApp)
            UpdateHeaderTitle(name);
        if (MoreMenuManager* more = MoreMenuManager::Instance()) more->SlideDown();
        Load(name);
    });
}

void Scene::Previous(SceneEnum currentScene) {
    if (Held([currentScene] { Previous(currentScene); })) return;
    // None stands for the screen now open.
    if (currentScene == SceneEnum::None) currentScene = CurrentScene();
    std::string name = quil::scene::SceneStack::GetLatest();
    bool atRoot = currentScene == SceneEnum::SplashScreen || currentScene == SceneEnum::SignIn ||
                  currentScene == SceneEnum::MenuHome;
    // From a root screen, or with nothing to go back to, a signed-in user leaves the application
    // and a guest goes to SignIn. MenuHome is a root even when the stack holds names.
    if (atRoot || name.empty()) {
        if (Account::Type() != AccountType::Guest)
            engine::Engine::Get().application().Quit();
        else
            Next(SceneEnum::SignIn, false);
        return;
    }
    Guarded("Quil.Scene.Previous", [&] {
        if (name != "SplashScreen" && name != "SignIn" && name != "MenuUpdateApp") UpdateHeaderTitle(name);
        Load(name);
    });
}

}  // namespace korvane::main
