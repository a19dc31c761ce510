#include "shell/MenuBehaviour.h"

#include <exception>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "sales/panels/PopupSubMenuManager.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/home/MenuManager.h"
#include "support/Tools.h"
#include "support/VisibilityObjectManager.h"
#include "ui/PopupManager.h"

namespace korvane::main {
namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey = quil::ui::kPopupGrey;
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
    preventBackAction_ = disableOutside;
    CustomBehaviour::PopupWindow(title, message, std::move(buttons), isQuit, disableOutside);
}

void MenuBehaviour::PopupForm(const std::string& title, const std::string& message, const std::string& buttonLabel,
                              const quil::ui::PopupInputFields& fields, quil::ui::PopupFormCallback callback,
                              bool disableOutside) {
    preventBackAction_ = disableOutside;
    CustomBehaviour::PopupForm(title, message, buttonLabel, fields, std::move(callback), disableOutside);
}

void MenuBehaviour::ShowRetryPopup(const std::string& message, std::function<void()> retryCallback) {
    engine::Ref<MenuBehaviour> self(this);
    auto retry = [self, retryCallback = std::move(retryCallback)] {
        // The retried list may fail again before this popup has slid away: that popup must still show.
        if (self && self->popupManager) self->popupManager->HideAndKeepNext();
        if (retryCallback) retryCallback();
    };
    std::vector<quil::ui::PopupButton> buttons{
        {"Coba lagi", std::move(retry), Tools::PaletteMaroon, kWhite},
        {"Tutup",
         [] {
             if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
         },
         kWhite, kBlack},
    };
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
         Tools::PaletteRed, kWhite},
        {"Batal",
         [self] {
             if (self && self->popupManager) self->popupManager->Hide();
         },
         kWhite, kGrey},
    };
    PopupWindow("Keluar dari Aplikasi", "", std::move(buttons), true, false);
}

void MenuBehaviour::OnBackButtonPressed() {
    OnStart();
    Reload();
    if (popupManager && popupManager->IsShowUp() && !preventBackAction_) {
        popupManager->Hide();
        return;
    }
    std::function<void()> action;
    switch (Scene::CurrentScene()) {
        case SceneEnum::None:
            engine::Log::Warning("Scene: " + Scene::CurrentSceneName());
            action = [] { engine::Log::Debug("BackButtonPrassed!"); };
            break;
        case SceneEnum::MenuHome:
        case SceneEnum::MenuMaintenance:
            action = [this] { QuitConfirmation(); };
            break;
        default:
            action = [] {
                engine::Log::Debug("Back to scene: " + Scene::CurrentSceneName());
                Scene::Previous(Scene::CurrentScene());
            };
    }
    if (preventBackAction_) {
        engine::Log::Warning("PreventBackAction: True");
        return;
    }
    action();
}

void MenuBehaviour::ChangeSceneAndSave(const std::string& name) {
    if (auto target = ParseSceneEnumIgnoreCase(name)) Scene::Next(*target, true);
}

void MenuBehaviour::ChangeSceneAndDontSave(const std::string& name) {
    if (auto target = ParseSceneEnumIgnoreCase(name)) Scene::Next(*target, false);
}

void MenuBehaviour::ShowSubMenu(const PopupSubMenuContent* contentToShow) {
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Show(contentToShow);
}

}  // namespace korvane::main
