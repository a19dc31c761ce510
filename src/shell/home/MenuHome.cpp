/*
 * Prepares the home screen: Awake fills in references that were not preset, Start empties the menu
 * cache and starts a routine that shows the entry list a frame later, and Update passes the back
 * key to the screen base. For signed-in users it also brings up a background canvas that outlives
 * the screen.
 */
#include "shell/home/MenuHome.h"

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/DataMenu.h"
#include "ui/CanvasBackground.h"

namespace korvane::main {
namespace {

void BringUpBackground() {
    auto& engine = engine::Engine::Get();
    // The canvas survives scene loads, so without this search each return to home would add
    // another copy.
    if (engine.FindObjectOfType<CanvasBackground>(true)) return;
    engine::GameObject* prototype = quil::ExtendedBehaviour::LoadResStatic(MenuHome::kBackgroundTemplate);
    if (!prototype) return;
    engine.DontDestroyOnLoad(engine.Instantiate(*prototype));
}

}  // namespace

void MenuHome::Awake() {
    MenuBehaviour::Awake();
    if (Account::Type() != AccountType::Guest) BringUpBackground();
    // Preset references win; the lookups depend on these exact child paths.
    if (!menuAppBtnPrefab) menuAppBtnPrefab = LoadRes(kEntryTemplate);
    if (!parentListMenuApp) parentListMenuApp = gameObject().Find("ParentList/Content/ListMenuApp");
    if (!titleMitraListTxt)
        titleMitraListTxt = FindObject<engine::ui::Text>("ParentList/Content/TitleMitraTxt");
    if (!greetingsUserTxt)
        greetingsUserTxt = FindObject<engine::ui::Text>("ParentList/Content/GreetingUserTxt");
}

void MenuHome::Start() {
    MenuBehaviour::Start();
    // Whatever a screen handed over before, every screen opened from home starts afresh.
    DataMenu::Instance().ClearCacheMenu();
    StartRoutine(CreatingMenuList());
}

engine::Routine MenuHome::CreatingMenuList() {
    co_await engine::NextFrame{};
    if (parentListMenuApp) parentListMenuApp->SetActive(true);
}

void MenuHome::Update() {
    if (!engine::Engine::Get().input().GetBackKeyDown()) return;
    engine::Log::Debug("Escape pressed!");
    OnBackButtonPressed();
}

}  // namespace korvane::main
