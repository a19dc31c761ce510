/*
 * Carries out the request runner's wishes on screen: overlay and banner calls go straight to the
 * interface kit, popups go through the PopupManager found at that moment, and navigation goes
 * through Scene. Button callbacks outlive the call that made them, so they hold the manager by Ref
 * and check it when pressed. Navigation from here never adds to the back stack.
 */
#include "shell/ScreenRequestUi.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/Scene.h"
#include "shell/home/SignedInFrame.h"
#include "ui/CustomBehaviour.h"
#include "ui/OfflineBanner.h"
#include "ui/PopupManager.h"

namespace korvane::main {
namespace {

// Popups of the request runner: buttons in a column, and a tap outside does not dismiss them.
void ShowPopup(quil::ui::PopupManager& manager, const std::string& title, const std::string& message,
               const std::vector<quil::ui::PopupButton>& buttons) {
    engine::GameObject* buttonTemplate =
        quil::ExtendedBehaviour::LoadResStatic(quil::CustomBehaviour::kPopupButtonTemplate);
    manager.Show(title, message, buttonTemplate, buttons, quil::ui::PopupListType::BottomVertical, true);
}

// Looked up for each popup and never created here, so the result may be null.
quil::ui::PopupManager* FindPopupManager() {
    return engine::Engine::Get().FindObjectOfType<quil::ui::PopupManager>();
}

quil::ui::PopupButton CloseButton(const engine::Ref<quil::ui::PopupManager>& manager) {
    return {"Tutup",
            [manager] {
                if (manager) manager->Hide();
            },
            quil::ui::kPopupWhite, quil::ui::kPopupGrey};
}

}  // namespace

void ScreenRequestUi::ShowOverlay() { quil::CustomBehaviour::ShowLoadingOverlay(); }

void ScreenRequestUi::HideOverlay() { quil::CustomBehaviour::HideLoadingOverlay(); }

void ScreenRequestUi::ShowConnectionPopup(const std::string& title, const std::string& message,
                                          std::function<void()> retry) {
    quil::ui::PopupManager* found = FindPopupManager();
    // Without a manager nothing is shown and `retry` is dropped, so the caller gets no answer from
    // the user.
    if (!found) return;
    engine::Ref<quil::ui::PopupManager> manager(found);
    // Retry hides the popup before it runs the callback, "Tutup" only hides it, and "Keluar" quits
    // the application.
    std::vector<quil::ui::PopupButton> buttons{
        {"Coba Lagi",
         [manager, retry = std::move(retry)] {
             // The reloaded screen may fail again before this popup has slid away: that popup must still
             // show.
             if (manager) manager->HideAndKeepNext();
             if (retry) retry();
         },
         quil::ui::kPopupGrey, quil::ui::kPopupWhite},
        CloseButton(manager),
        {"Keluar",
         [] {
             engine::Log::Debug("Application: Quit!");
             engine::Engine::Get().application().Quit();
         },
         quil::ui::kPopupWhite, quil::ui::kPopupGrey},
    };
    ShowPopup(*found, title, message, buttons);
}

void ScreenRequestUi::ShowNotice(const std::string& message) {
    if (quil::ui::PopupManager* found = FindPopupManager())
        ShowPopup(*found, "", message, {CloseButton(engine::Ref<quil::ui::PopupManager>(found))});
}

void ScreenRequestUi::ShowOfflineBanner(const std::string& text) { quil::ui::OfflineBanner::Show(text); }

void ScreenRequestUi::ClearOfflineBanner() { quil::ui::OfflineBanner::Clear(); }

std::string ScreenRequestUi::CurrentSceneName() const { return Scene::CurrentSceneName(); }

// Saving is off so that the screen does not become its own back target. The reload is still
// subject to the leave guard, and a scene unknown to SceneEnum gives None, which Next only logs.
void ScreenRequestUi::ReloadScene() { Scene::Next(Scene::CurrentScene(), false); }

void ScreenRequestUi::OpenSignIn() {
    // The frame goes first. Next skips the title for SignIn, so that step does not bring the
    // header back.
    TearDownSignedInFrame();
    Scene::Next(SceneEnum::SignIn, false);
}

bool ScreenRequestUi::SignInIsOpen() const {
    return Scene::CurrentSceneName() == ToString(SceneEnum::SignIn);
}

}  // namespace korvane::main
