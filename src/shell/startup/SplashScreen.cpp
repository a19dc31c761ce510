/*
 * Takes the app from its first screen to the sign-in, the home screen or a notice. Each step
 * starts the next from its answer: the fade leads to the maintenance check, that to the version
 * check, and that to ContinueToApp. Callbacks hold an engine::Ref to the screen and test it first,
 * because the screen may be gone when an answer arrives. The notices and NeedsUpdate are static,
 * since OfflineMode uses them when no splash screen is at hand.
 */
#include "shell/startup/SplashScreen.h"

#include "account/Account.h"
#include "account/signin/Authentication.h"
#include "account/signout/SignOut.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/AppVersion.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/startup/MaintenanceCheck.h"
#include "shell/startup/OfflineMode.h"
#include "shell/startup/VersionOrder.h"
#include "support/Tools.h"
#include "ui/PopupButton.h"

namespace korvane::main {
namespace {

const std::string& ProductName() { return engine::Engine::Get().application().productName(); }

}  // namespace

void SplashScreen::Awake() {
    // Before anything reads the account: an interrupted sign-out must not sign its user in again.
    SignOut::FinishPending();
    MenuBehaviour::Awake();
    Reload();
}

// The fade comes last because it leads on to the network checks, which should find the menu's own
// start-up done.
void SplashScreen::Start() {
    MenuBehaviour::Start();
    OnStart();
    StartRoutine(FadeIn());
}

engine::Routine SplashScreen::FadeIn() {
    animManager = gameObject().GetComponentInChildren<quil::animation::AnimManager>();
    // The maintenance check normally starts from the animation's callback. With no manager nothing
    // would call it and the app would stay on this screen, so it starts here directly.
    if (!animManager) {
        engine::Log::Warning("SplashScreen: no animation manager, continuing without the fade");
        GetStatusMaintenance();
        co_return;
    }
    engine::Ref<SplashScreen> self(this);
    // Handed over before PlayAppear, so the callback is in place when the animation runs.
    animManager->SetOpacitySetting(0, 1.5f, [self] {
        if (self) self->GetStatusMaintenance();
    });
    co_await animManager->PlayAppear();
}

// Chooses between guest and stored user. A missing user name or password alone is enough to make
// the visitor a guest.
void SplashScreen::ContinueToApp() {
    std::string username = Account::Username();
    std::string password = Account::Password();
    if (username.empty() || password.empty()) {
        Account::SetType(AccountType::Guest);
        Scene::Next(targetScene, false);
        return;
    }
    // Prefers the component on this object and falls back to one found among the loaded objects.
    auto* auth = gameObject().GetComponent<Authentication>();
    if (!auth) auth = engine::Engine::Get().FindObjectOfType<Authentication>();
    if (!auth) {
        engine::Log::Error("SplashScreen: no Authentication among the loaded objects");
        // Without a way to sign in, the user still gets to the target screen rather than being
        // stuck here.
        Scene::Next(targetScene, false);
        return;
    }
    engine::Ref<SplashScreen> self(this);
    // Must be set before SignIn, so that a back-end lost after both checks still leads the stored
    // user home in offline mode.
    auth->onNoAnswer = [self] {
        if (self) self->OpenOffline();
    };
    auth->SignIn(username, password, false, SceneEnum::MenuHome, nullptr, true);
}

bool SplashScreen::HasStoredCredentials() {
    return !Account::Username().empty() && !Account::Password().empty();
}

// Reached in two ways: the maintenance check got no answer while credentials are stored, or the
// automatic sign-in got none.
void SplashScreen::OpenOffline() {
    engine::Log::Debug("SplashScreen: the back-end is out of reach; home in offline mode");
    // The search lives on its own persistent object, so it carries on after the scene change below
    // removes this screen.
    OfflineMode::Begin();
    Account::ConfirmSession();
    Scene::Next(SceneEnum::MenuHome, false);
}

void SplashScreen::GetStatusMaintenance() {
    engine::Ref<SplashScreen> self(this);
    // The check reports its own failures (the notice, or home offline): no connection popup over them.
    Server::GetStatusMaintenance(AnswerCallback([self](const HttpAnswer& answer) {
                                     if (self) self->OnMaintenanceAnswer(answer);
                                 }),
                                 &gameObject(), true, true);
}

// Only Clear goes on to the version check. The other outcomes end in a notice or, for a stored
// user without a connection, in offline mode.
void SplashScreen::OnMaintenanceAnswer(const HttpAnswer& answer) {
    engine::Log::Debug(answer.text);
    MaintenanceCheck check = MaintenanceCheck::Read(answer);
    switch (check.outcome) {
        case MaintenanceCheck::Outcome::Clear:
            GetAppVersion();
            return;
        case MaintenanceCheck::Outcome::Maintenance:
            OpenMaintenanceNotice(check.message);
            return;
        case MaintenanceCheck::Outcome::NoAnswer:
            engine::Log::Debug("Can't access server!");
            // Offline mode needs an account to work as and to sign in again with later, so a
            // visitor without one falls through to the notice.
            if (HasStoredCredentials()) {
                OpenOffline();
                return;
            }
            break;
        // Stored credentials make no difference here: a refusal leads to the notice, not to
        // offline mode.
        case MaintenanceCheck::Outcome::Refused:
            engine::Log::Debug("Can't access server!");
            break;
    }
    // Shared end for Refused and for NoAnswer without stored credentials.
    OpenMaintenanceNotice(check.message);
}

void SplashScreen::GetAppVersion() {
    engine::Ref<SplashScreen> self(this);
    Server::LatestVersion(
        [self](bool success, const std::string& results) {
            if (self) self->OnVersionAnswer(success, results);
        },
        &gameObject());
}

// A failure here opens a popup even for a stored user, unlike a missing maintenance answer, which
// can lead to offline mode.
void SplashScreen::OnVersionAnswer(bool success, const std::string& results) {
    engine::Log::Debug(results);
    if (!success) {
        // On failure `results` is shown to the user as it is, with the fixed text standing in when
        // it is empty.
        ShowPopup("", results.empty() ? kUnreachable : results);
        return;
    }
    auto answer = CustomExtension::FromJson<Response2Data<AppVersion>>(results);
    // The version is read only once the status is true; a refused answer ends with its message in
    // the popup.
    if (!answer.status) {
        engine::Log::Debug(answer.message);
        // An answer that was not an envelope at all has no message to show.
        ShowPopup("", answer.message.empty() ? kUnreachable : answer.message);
        return;
    }
    if (NeedsUpdate(answer.data.version)) {
        OpenUpdateNotice();
        return;
    }
    ContinueToApp();
}

bool SplashScreen::NeedsUpdate(const std::string& latest) {
    const std::string& installed = engine::Engine::Get().application().version();
    auto& preferences = engine::Engine::Get().preferences();
    // Both versions are stored before the comparison, so they are kept even when they cannot be
    // compared.
    preferences.SetString("AppVersion", installed);
    preferences.SetString("LatestAppVersion", latest);
    // Components compare as numbers: 1.0.9 is older than 1.0.10, though as text it would sort
    // after it. An installed 1.2 is also older than 1.2.0, because an absent component ranks
    // lowest.
    std::optional<bool> older = IsOlderVersion(installed, latest);
    if (!older)
        engine::Log::Warning("SplashScreen: cannot compare version " + installed + " with " + latest +
                             "; continuing");
    // A version that cannot be read counts as current, so a malformed text does not lock users out
    // behind the update notice.
    return older.value_or(false);
}

void SplashScreen::OpenMaintenanceNotice(const std::string& message) {
    OpenNotice(SceneEnum::MenuMaintenance, ProductName() + " Offline", message);
}

// Opens the same scene as the maintenance notice; the menu type and the texts tell the two apart.
void SplashScreen::OpenUpdateNotice() {
    OpenNotice(
        SceneEnum::MenuUpdateApp, "Pembaruan " + ProductName(),
        "Versi terbaru telah hadir\n\nSilahkan perbarui untuk tetap dapat menggunakan " + ProductName());
}

// Passes the notice through the shared DataMenu. The type, title and message must be stored before
// Scene::Next, and each notice overwrites the texts of the one before under the same two keys.
void SplashScreen::OpenNotice(SceneEnum menuType, const std::string& title, const std::string& message) {
    DataMenu& cache = DataMenu::Instance();
    cache.MenuType = menuType;
    cache.AddDataCacheMenu("MenuMaintenance.title", title);
    cache.AddDataCacheMenu("MenuMaintenance.message", message);
    Scene::Next(SceneEnum::MenuMaintenance, false);
}

// Offers to quit or to go on to the target screen. Quitting needs nothing from this object, while
// the other button reads targetScene and so does nothing once the screen is gone.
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
                  engine::Color{1, 1, 1, 1}, quil::ui::kPopupGrey};
    PopupWindow(title, message, std::move(buttons), true, true);
}

}  // namespace korvane::main
