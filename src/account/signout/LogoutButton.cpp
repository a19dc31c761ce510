#include "account/signout/LogoutButton.h"

#include <vector>

#include "account/Account.h"
#include "account/signout/SignOut.h"
#include "engine/Engine.h"
#include "net/Server.h"
#include "shell/Scene.h"
#include "support/Tools.h"
#include "ui/PopupManager.h"

namespace korvane::main {

std::function<void()> LogoutButton::endSession = [] { Server::SignOutSession(); };

void LogoutButton::Start() {
    if (auto* button = GetComponent<engine::ui::Button>()) {
        engine::Ref<LogoutButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Confirmation();
        });
    }
}

std::string LogoutButton::UnsentMessage(size_t count) {
    return "Masih ada " + std::to_string(count) +
           " data yang belum terkirim. Keluar sekarang? Data tetap tersimpan di perangkat ini.";
}

void LogoutButton::Confirmation() {
    quil::ui::PopupManager* manager = FindPopupManager();
    if (!manager) return;
    if (!popupButtonTemplate) popupButtonTemplate = LoadRes(kPopupButtonTemplate);
    engine::Ref<LogoutButton> self(this);
    engine::Ref<quil::ui::PopupManager> popup(manager);
    const size_t unsent = unsentCount ? unsentCount() : 0;
    const bool warn = unsent > 0;
    std::vector<quil::ui::PopupButton> buttons{
        {warn ? "Keluar" : "Yes, sure",
         [self] {
             if (self) self->SignOut();
         },
         Tools::PaletteRed, quil::ui::kPopupWhite},
        {warn ? "Batal" : "No, I changed my mind",
         [popup] {
             if (popup) popup->Hide();
         },
         quil::ui::kPopupWhite, quil::ui::kPopupGrey},
    };
    manager->Show("", warn ? UnsentMessage(unsent) : kMessage, popupButtonTemplate.Get(), buttons,
                  quil::ui::PopupListType::BottomVertical, false);
}

void LogoutButton::SignOut() {
    // The request takes the token along before the sign-out below removes it.
    if (endSession && !Account::SessionToken().empty()) endSession();
    SignOut::Run();
    Scene::Next(SceneEnum::Logout, true);
}

}  // namespace korvane::main
