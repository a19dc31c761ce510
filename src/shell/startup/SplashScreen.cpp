/*
 * Runs the startup checks as a chain in which each step starts the next: fade, maintenance status,
 * latest version, then sign-in with the stored account. A step that fails or finds a block ends
 * the chain by opening the notice screen or a popup. Server answers arrive in callbacks that hold
 * a reference to this screen and test it, so an answer that comes after the screen is gone is
 * dropped.
 */
#include "shell/startup/SplashScreen.h"

#include "account/Account.h"
#include "account/signin/Authentication.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/AppVersion.h"
#include "net/CustomExtension.h"
#include "net/Envelopes.h"
#include "net/Server.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/startup/VersionOrder.h"
#include "support/Tools.h"

namespace korvane::main {
namespace {

const std::string& ProductName() { return engine::Engine::Get().application().productName(); }

}  // namespace

void SplashScreen::Awake() {
    MenuBehaviour::Awake();
    Reload();
}

void SplashScreen::Start() {
    MenuBehaviour::Start();
    OnStart();
    StartRoutine(FadeIn());
}

// The end of the fade triggers the maintenance check, so without an animation manager the check is
// called directly; otherwise startup would stop here.
engine::Routine SplashScreen::FadeIn() {
    animManager = gameObject().GetComponentInChildren<quil::animation::AnimManager>();
    if (!animManager) {
        engine::Log::Warning("SplashScreen: no animation manager, continuing without the fade");
        GetStatusMaintenance();
        co_return;
    }
    engine::Ref<SplashScreen> self(this);
    // The callback has to be set before PlayAppear starts the fade.
    animManager->SetOpacitySetting(0, 1.5f, [self] {
        if (self) self->GetStatusMaintenance();
    });
    co_await animManager->PlayAppear();
}

void SplashScreen::ContinueToApp() {
    std::string username = Account::Username();
    std::string password = Account::Password();
    // Both stored values are needed; if either is empty the account becomes Guest and no sign-in
    // is tried.
    if (username.empty() || password.empty()) {
        Account::SetType(AccountType::Guest);
        Scene::Next(targetScene, false);
        return;
    }
    auto* auth = engine::Engine::Get().FindObjectOfType<Authentication>();
    if (!auth) {
        engine::Log::Error("SplashScreen: no Authentication among the loaded objects");
        Scene::Next(targetScene, false);
        return;
    }
    auth->SignIn(username, password, false, SceneEnum::MenuHome, nullptr, true);
}

void SplashScreen::GetStatusMaintenance() {
    engine::Ref<SplashScreen> self(this);
    Server::GetStatusMaintenance(
        [self](bool success, const std::string& results) {
            if (self) self->OnMaintenanceAnswer(success, results);
        },
        &gameObject());
}

void SplashScreen::OnMaintenanceAnswer(bool success, const std::string& results) {
    engine::Log::Debug(results);
    std::string message;
    if (success) {
        auto answer = CustomExtension::FromJson<Response2Data<Response>>(results);
        // Startup is blocked only by a true envelope status together with data status "1"; a false
        // envelope status, or "0" in the data, moves on to the version check.
        if (!answer.status || answer.data.status != "1") {
            GetAppVersion();
            return;
        }
        message = answer.message;
    } else {
        engine::Log::Debug("Can't access server!");
        // A failed request also opens the maintenance notice, with the server's text when there is
        // one.
        message = results.empty() ? kUnreachable : results;
    }
    OpenNotice(SceneEnum::MenuMaintenance, ProductName() + " Offline", message);
}

void SplashScreen::GetAppVersion() {
    engine::Ref<SplashScreen> self(this);
    Server::LatestVersion(
        [self](bool success, const std::string& results) {
            if (self) self->OnVersionAnswer(success, results);
        },
        &gameObject());
}

void SplashScreen::OnVersionAnswer(bool success, const std::string& results) {
    engine::Log::Debug(results);
    if (!success) {
        // Unlike a failed maintenance check, this stays on the splash screen and offers quit or
        // retry.
        ShowPopup("", results.empty() ? kUnreachable : results);
        return;
    }
    auto answer = CustomExtension::FromJson<Response2Data<AppVersion>>(results);
    if (!answer.status) {
        engine::Log::Debug(answer.message);
        // An answer that was not an envelope at all has no message to show.
        ShowPopup("", answer.message.empty() ? kUnreachable : answer.message);
        return;
    }
    const std::string& installed = engine::Engine::Get().application().version();
    auto& preferences = engine::Engine::Get().preferences();
    // Both versions are stored before the comparison, so they are kept even when the update notice
    // stops startup.
    preferences.SetString("AppVersion", installed);
    preferences.SetString("LatestAppVersion", answer.data.version);
    // No value means the two strings could not be compared; that counts as not older, so an
    // unreadable version does not lock the user out.
    std::optional<bool> older = IsOlderVersion(installed, answer.data.version);
    if (!older) engine::Log::Warning("SplashScreen: cannot compare version " + installed + " with " +
                                     answer.data.version + "; continuing");
    if (older.value_or(false)) {
        OpenNotice(SceneEnum::MenuUpdateApp, "Pembaruan " + ProductName(),
                   "Versi terbaru telah hadir\n\nSilahkan perbarui untuk tetap dapat menggunakan " + ProductName());
        return;
    }
    ContinueToApp();
}

// Both kinds of notice open the MenuMaintenance scene, and MenuType tells them apart. The cache
// must be filled before Next, which reads "MenuMaintenance.title" for the header.
void SplashScreen::OpenNotice(SceneEnum menuType, const std::string& title, const std::string& message) {
    DataMenu& cache = DataMenu::Instance();
    cache.MenuType = menuType;
    cache.AddDataCacheMenu("MenuMaintenance.title", title);
    cache.AddDataCacheMenu("MenuMaintenance.message", message);
    Scene::Next(SceneEnum::MenuMaintenance, false);
}

// The retry button can be pressed when this screen no longer exists, so it tests its reference
// first; the quit button needs nothing from the screen.
void SplashScreen::ShowPopup(const std::string& title, const std::string& message) {
    engine::Log::Debug(title + ": " + message);
    engine::Ref<SplashScreen> self(this);
    std::vector<quil::ui::PopupButton> buttons(2);
    buttons[0] = {"Keluar",
                  [] {
                      engine::Log::Debug("Application: Quit!");
                      engine::Engine::Get().application().Quit();
                  },
                  engine::Color(Tools::PaletteRed), engine::Color{1, 1, 1, 1}};
    buttons[1] = {"Coba Lagi",
                  [self] {
                      engine::Log::Debug("Retry!");
                      if (self) Scene::Next(self->targetScene, false);
                  },
                  engine::Color{1, 1, 1, 1}, engine::Color{0.5f, 0.5f, 0.5f, 1}};
    // The last two arguments mark the popup as a quit popup and disable the area outside it.
    PopupWindow(title, message, std::move(buttons), true, true);
}

}  // namespace korvane::main
