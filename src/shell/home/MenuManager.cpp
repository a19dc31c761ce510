/*
 * Finds or builds the one header, keeps it across scene loads and decides where it may be seen.
 * Instance creates it if needed, Awake and later callers run Init, and Init and the button bar
 * both apply the frame gate. The remembered Ref is shared by all of them and empties when the
 * header is destroyed.
 */
#include "shell/home/MenuManager.h"

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"

namespace korvane::main {
namespace {

engine::Ref<MenuManager> instance;

}  // namespace

MenuManager* MenuManager::Existing() {
    if (!instance) instance = engine::Engine::Get().FindObjectOfType<MenuManager>();
    return instance.Get();
}

MenuManager* MenuManager::Instance() {
    if (MenuManager* present = Existing()) return present;
    engine::GameObject* prototype = LoadResStatic(kTemplatePath);
    if (!prototype) {
        engine::Log::Warning(std::string("No menu header: template ") + kTemplatePath + " is missing");
        return nullptr;
    }
    engine::GameObject& canvas = engine::Engine::Get().Instantiate(*prototype);
    // Init has already run from Awake by now, so the gate may have switched the new header off
    // before this search.
    instance = canvas.GetComponentInChildren<MenuManager>(true);
    return instance.Get();
}

void MenuManager::Awake() {
    CustomBehaviour::Awake();
    Init();
}

// Meant to be run repeatedly: a title text already set is kept, and the gate is judged afresh each
// time.
void MenuManager::Init() {
    // NOTE: while the header is being made from its template nothing is remembered yet, so it stays a part
    // of the current screen until the screen base calls Init again.
    if (MenuManager* remembered = instance.Get())
        engine::Engine::Get().DontDestroyOnLoad(remembered->gameObject());
    if (!titleTxt) titleTxt = FindObject<engine::ui::Text>("Header/Text");
    ApplyFrameGate(Scene::CurrentScene());
}

// An unknown scene hides the frame whether it arrives as nullopt from the button bar or as None
// from CurrentScene. A new SceneEnum member falls to the default and shows the frame, so a screen
// that must not have it needs a case here.
bool MenuManager::FrameAllowed(std::optional<SceneEnum> scene) {
    if (!scene || !Account::SignedInThisRun()) return false;
    switch (*scene) {
        case SceneEnum::None:
        case SceneEnum::SplashScreen:
        case SceneEnum::SignIn:
        case SceneEnum::Logout:
        case SceneEnum::MenuMaintenance:
        case SceneEnum::MenuUpdateApp:
            return false;
        default:
            return true;
    }
}

bool MenuManager::FrameAllowedNow() { return FrameAllowed(Scene::CurrentScene()); }

void MenuManager::ApplyFrameGate(std::optional<SceneEnum> scene) {
    gameObject().SetActive(FrameAllowed(scene));
}

// An empty string is a title and clears the text; only nullopt falls back to the cache. During a
// move the current scene is still the old one, so callers must pass the new title.
void MenuManager::UpdateTitle(const std::optional<std::string>& title) {
    if (!titleTxt) return;
    titleTxt->SetText(title ? *title
                            : DataMenu::Instance().GetDataCacheMenu(Scene::CurrentSceneName() + ".title"));
}

}  // namespace korvane::main
