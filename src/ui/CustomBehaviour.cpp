/*
 * Connects screen objects to two shared things, the popup manager and the loading overlay. The
 * manager is looked up on waking and again on each popup request until one is found, then
 * remembered; a request that finds none shows nothing. The overlay is not remembered here: each
 * show or hide searches for it, and only a show may create it.
 */
#include "ui/CustomBehaviour.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/Tools.h"
#include "ui/CanvasLoading.h"
#include "ui/PopupManager.h"

namespace quil {
namespace {

ui::CanvasLoading* FindOrCreateLoading() {
    auto& engine = engine::Engine::Get();
    if (auto* loading = engine.FindObjectOfType<ui::CanvasLoading>()) return loading;
    engine::GameObject* prototype = ExtendedBehaviour::LoadResStatic(CustomBehaviour::kLoadingTemplate);
    if (!prototype) return nullptr;
    engine::GameObject& overlay = engine.Instantiate(*prototype);
    overlay.SetName("CanvasLoading");
    // Keeps the overlay alive through screen changes, so a later search can find it instead of
    // building another.
    engine.DontDestroyOnLoad(overlay);
    return overlay.GetComponentInChildren<ui::CanvasLoading>();
}

}  // namespace

void CustomBehaviour::Awake() {
    if (!popupManager) FindPopupManager();
}

ui::PopupManager* CustomBehaviour::FindPopupManager() {
    if (!popupManager) popupManager = engine::Engine::Get().FindObjectOfType<ui::PopupManager>();
    return popupManager.Get();
}

void CustomBehaviour::ShowLoadingOverlay() {
    if (ui::CanvasLoading* loading = FindOrCreateLoading()) loading->Show();
}

void CustomBehaviour::HideLoadingOverlay() {
    // Hiding creates nothing: without an overlay there is nothing to hide.
    if (auto* loading = engine::Engine::Get().FindObjectOfType<ui::CanvasLoading>()) loading->Hide();
}

void CustomBehaviour::PopupWindow(const std::string& title, const std::string& message,
                                  std::optional<std::vector<ui::PopupButton>> buttons, bool isQuit,
                                  bool disableOutside) {
    if (!popupButtonTemplate) popupButtonTemplate = LoadRes(kPopupButtonTemplate);
    // Only an absent list gets the default button; a list that is present but empty is passed on
    // as it is.
    if (!buttons) {
        ui::PopupButton button;
        button.buttonText = isQuit ? "Keluar" : "Tutup";
        button.buttonColor =
            isQuit ? engine::Color(korvane::main::Tools::PaletteRed) : engine::Color{1, 1, 1, 1};
        button.textColor = isQuit ? engine::Color{1, 1, 1, 1} : quil::ui::kPopupGrey;
        // The action runs later, when this object may be gone, so it holds a Ref and tests it
        // before hiding. Quitting needs nothing from this object and skips the test.
        engine::Ref<CustomBehaviour> self(this);
        button.buttonAction = [self, isQuit] {
            if (isQuit) {
                engine::Log::Debug("Application: Quit!");
                engine::Engine::Get().application().Quit();
            } else if (self && self->popupManager) {
                self->popupManager->Hide();
            }
        };
        buttons = std::vector<ui::PopupButton>{std::move(button)};
    }
    if (ui::PopupManager* manager = FindPopupManager())
        manager->Show(title, message, popupButtonTemplate.Get(), *buttons, ui::PopupListType::BottomVertical,
                      disableOutside);
}

void CustomBehaviour::PopupForm(const std::string& title, const std::string& message,
                                const std::string& buttonLabel, const ui::PopupInputFields& fields,
                                ui::PopupFormCallback callback, bool) {
    // An empty callback is replaced by one that logs the values, so the manager is handed one that
    // can be called.
    if (!callback) {
        callback = [](const std::map<std::string, std::string>& values) {
            for (auto& [key, value] : values) engine::Log::Debug(key + " : " + value);
        };
    }
    if (ui::PopupManager* manager = FindPopupManager())
        manager->ShowForm(title, message, buttonLabel, fields, std::move(callback));
}

void CustomBehaviour::OpenURL(const std::string& url) const {
    engine::Engine::Get().application().OpenURL(url);
}

}  // namespace quil
