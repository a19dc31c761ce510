/*
 * Base behaviour of a screen: sets the title, makes sure a popup manager exists, shows popups and
 * decides what the back key does. Awake looks up the parts, and Start applies the cached title and
 * creates the popup canvas if none is found. The popup methods and OnBackButtonPressed share
 * preventBackAction_ and heldByPopup_: a popup that disables taps outside sets both, and the back
 * key handler releases them once no popup is showing. A back press then closes at most one
 * overlay, and only with none open does it turn to the current scene.
 */
#include "shell/MenuBehaviour.h"

#include <exception>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Dropdown.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/VisibilityObjectManager.h"
#include "shell/home/MenuManager.h"
#include "shell/home/MoreMenuManager.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "support/Tools.h"
#include "ui/PopupManager.h"
#include "ui/SelectionManager.h"

namespace korvane::main {
namespace {

const engine::Color kBlack{0, 0, 0, 1};

}  // namespace

void MenuBehaviour::Awake() {
    titleTxt = FindObject<engine::ui::Text>("Header/Text");
    popupButtonTemplate = LoadRes(kPopupButtonTemplate);
    popupManager = engine::Engine::Get().FindObjectOfType<quil::ui::PopupManager>();
    preventBackAction_ = false;
    if (Account::Type() != AccountType::Guest)
        if (MenuManager* menu = MenuManager::Instance()) menu->Init();
}

void MenuBehaviour::Start() {
    // An exception here is logged and goes no further, so a derived Start that calls this one
    // first, as MenuStocks does, still runs its own part.
    try {
        if (titleTxt) {
            std::string title = DataMenu::Instance().GetDataCacheMenu(Scene::CurrentSceneName() + ".title");
            if (!title.empty()) titleTxt->SetText(title);
        }
        Reload();
        if (auto* visibility = quil::VisibilityObjectManager::Instance()) visibility->Evaluate();
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}

void MenuBehaviour::Reload() {
    // Runs at start and again on each back press, so it must do nothing once a manager is there.
    // The canvas outlives scene loads, which lets the Awake of later screens find it.
    if (FindPopupManager()) return;
    engine::GameObject* prototype = LoadRes(kPopupCanvasPath);
    if (!prototype) return;
    auto& engine = engine::Engine::Get();
    engine::GameObject& canvas = engine.Instantiate(*prototype);
    engine.DontDestroyOnLoad(canvas);
    popupManager = canvas.GetComponentInChildren<quil::ui::PopupManager>();
}

void MenuBehaviour::PopupWindow(const std::string& title, const std::string& message,
                                std::optional<std::vector<quil::ui::PopupButton>> buttons, bool isQuit,
                                bool disableOutside) {
    // heldByPopup_ records that the block on the back key comes from a popup and may be lifted
    // with it. Each new popup overwrites both flags, so one opened with disableOutside false also
    // lifts an earlier block.
    preventBackAction_ = heldByPopup_ = disableOutside;
    CustomBehaviour::PopupWindow(title, message, std::move(buttons), isQuit, disableOutside);
}

void MenuBehaviour::PopupForm(const std::string& title, const std::string& message,
                              const std::string& buttonLabel, const quil::ui::PopupInputFields& fields,
                              quil::ui::PopupFormCallback callback, bool disableOutside) {
    preventBackAction_ = heldByPopup_ = disableOutside;
    CustomBehaviour::PopupForm(title, message, buttonLabel, fields, std::move(callback), disableOutside);
}

void MenuBehaviour::ShowRetryPopup(const std::string& message, std::function<void()> retryCallback,
                                   bool keepPanel) {
    engine::Ref<MenuBehaviour> self(this);
    auto retry = [self, retryCallback = std::move(retryCallback)] {
        // The retried list may fail again before this popup has slid away: that popup must still show.
        if (self && self->popupManager) self->popupManager->HideAndKeepNext();
        // Called even if the screen is gone by now, so the callback has to guard whatever it
        // refers to.
        if (retryCallback) retryCallback();
    };
    std::vector<quil::ui::PopupButton> buttons{
        {"Coba lagi", std::move(retry), Tools::PaletteMaroon, quil::ui::kPopupWhite},
        {"Tutup",
         [self, keepPanel] {
             if (keepPanel) return;
             // A panel that holds input asks before it goes, and that question must not be dropped.
             if (self && self->popupManager) self->popupManager->HideAndKeepNext();
             if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Close();
         },
         quil::ui::kPopupWhite, kBlack},
    };
    // disableOutside is false, so the back key is not blocked and closes this popup through
    // CloseTopOverlay.
    PopupWindow("", message, std::move(buttons), true, false);
}

void MenuBehaviour::QuitConfirmation() {
    engine::Ref<MenuBehaviour> self(this);
    std::vector<quil::ui::PopupButton> buttons{
        {"Keluar",
         [] {
             engine::Log::Debug("Application: Quit!");
             engine::Engine::Get().application().Quit();
         },
         Tools::PaletteRed, quil::ui::kPopupWhite},
        {"Batal",
         [self] {
             if (self && self->popupManager) self->popupManager->Hide();
         },
         quil::ui::kPopupWhite, quil::ui::kPopupGrey},
    };
    // A back press while this question is open hides it instead of asking again, because
    // CloseTopOverlay finds the popup before the scene is looked at.
    PopupWindow("Keluar dari Aplikasi", "", std::move(buttons), true, false);
}

// In drawing order, the top first: a date list, the popup, the option picker, the sheet's top panel, the
// "more" panel under the sheets.
bool MenuBehaviour::CloseTopOverlay() {
    auto& engine = engine::Engine::Get();
    // Only the first expanded dropdown is hidden; the return keeps one back press to one overlay.
    for (engine::ui::Dropdown* dropdown : engine.FindObjectsOfType<engine::ui::Dropdown>())
        if (dropdown->IsExpanded()) {
            dropdown->Hide();
            return true;
        }
    if (popupManager && popupManager->IsShowUp()) {
        popupManager->Hide();
        return true;
    }
    if (quil::ui::SelectionManager* picker = quil::ui::SelectionManager::Existing();
        picker && picker->IsOpen()) {
        picker->Hide();
        return true;
    }
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Existing(); sheet && sheet->IsShown()) {
        sheet->Close();
        return true;
    }
    if (MoreMenuManager* more = MoreMenuManager::Instance(); more && more->isShow) {
        more->SlideDown();
        return true;
    }
    return false;
}

void MenuBehaviour::OnBackButtonPressed() {
    OnStart();
    Reload();
    // The block ends here, on the first back press that finds no popup showing; having no popup
    // manager counts as that too. A block set without heldByPopup_ stays in force.
    if (heldByPopup_ && !(popupManager && popupManager->IsShowUp()))
        preventBackAction_ = heldByPopup_ = false;
    if (preventBackAction_) {
        engine::Log::Warning("PreventBackAction: True");
        return;
    }
    if (CloseTopOverlay()) return;
    switch (Scene::CurrentScene()) {
        case SceneEnum::None:
            engine::Log::Warning("Scene: " + Scene::CurrentSceneName());
            engine::Log::Debug("BackButtonPrassed!");
            break;
        // On these two scenes the back key offers to quit instead of going to a previous scene.
        case SceneEnum::MenuHome:
        case SceneEnum::MenuMaintenance:
            QuitConfirmation();
            break;
        default:
            engine::Log::Debug("Back to scene: " + Scene::CurrentSceneName());
            Scene::Previous(Scene::CurrentScene());
    }
}

void MenuBehaviour::ChangeSceneAndSave(const std::string& name) {
    // A name that matches no SceneEnum member is ignored without a message.
    if (auto target = ParseSceneEnumIgnoreCase(name)) Scene::Next(*target, true);
}

void MenuBehaviour::ChangeSceneAndDontSave(const std::string& name) {
    if (auto target = ParseSceneEnumIgnoreCase(name)) Scene::Next(*target, false);
}

void MenuBehaviour::ShowSubMenu(const PopupSubMenuContent* contentToShow) {
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Show(contentToShow);
}

}  // namespace korvane::main
