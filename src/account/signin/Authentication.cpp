#include "account/signin/Authentication.h"

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "engine/Log.h"
#include "net/KeptAnswers.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/records/UserRecords.h"
#include "shell/Scene.h"
#include "ui/LowerCase.h"
#include "ui/PopupManager.h"

namespace korvane::main {
namespace {

// Case is folded first, so "Sales" and "SALES" both give AccountType::Sales. An unlisted role
// gives no value rather than a default.
std::optional<AccountType> TypeOfRole(const std::string& roleName) {
    std::string role = quil::ui::LowerCase(roleName);
    if (role == "supervisor") return AccountType::Supervisor;
    if (role == "karyawan") return AccountType::Employee;
    if (role == "sales") return AccountType::Sales;
    return std::nullopt;
}

// The answer as the log may keep it: the session token is a secret like the password.
std::string WithoutToken(std::string answer, const std::string& token) {
    if (token.empty()) return answer;
    for (size_t at = answer.find(token); at != std::string::npos; at = answer.find(token, at))
        answer.replace(at, token.size(), "[session token]");
    return answer;
}

}  // namespace

void Authentication::SignIn(const std::string& username, const std::string& password, bool isGuest,
                            SceneEnum target, std::function<void()> onLoggedIn, bool) {
    targetScene = target;
    onLoggedInCallback = std::move(onLoggedIn);
    // The store is cleared before the guest type is set, so the wipe cannot undo it. A guest does
    // not trigger onLoggedInCallback.
    if (isGuest) {
        quil::LocalStorage::Clear("");
        Account::SetType(AccountType::Guest);
        Scene::Next(targetScene, false);
        return;
    }
    if (username.empty() || password.empty()) {
        quil::LocalStorage::Clear("");
        return;
    }
    Account::SetUsername(username);
    Account::SetPassword(password);
    SendSignIn();
}

void Authentication::SendSignIn() {
    engine::Ref<Authentication> self(this);
    if (onNoAnswer) {
        Server::SignInNew(Account::Username(), Account::Password(),
                          AnswerCallback([self](const HttpAnswer& answer) {
                              if (!self) return;
                              if (!answer.success && KeptAnswers::IsTransportFailure(answer.failure)) {
                                  engine::Log::Debug("Sign-in not answered: " + answer.text);
                                  self->onNoAnswer();
                                  return;
                              }
                              self->SignInNewCallback(answer.success, answer.text);
                          }),
                          &gameObject(), true);
        return;
    }
    Server::SignInNew(
        Account::Username(), Account::Password(),
        [self](bool success, const std::string& results) {
            if (self) self->SignInNewCallback(success, results);
        },
        &gameObject());
}

void Authentication::SignInNewCallback(bool success, const std::string& results) {
    if (!success) {
        engine::Log::Debug(results);
        ShowPopup("Connection Error", "Can't to connecting to server");
        return;
    }
    auto answer = CustomExtension::FromJson<ResponseData<DataPelkUser>>(results);
    if (!answer.IsSuccess()) {
        engine::Log::Debug(results);
        engine::Log::Debug(answer.message);
        ShowPopup("Sign in Failed", answer.message);
        return;
    }
    const DataPelkUser& user = answer.data;
    engine::Log::Debug(WithoutToken(results, user.session_token));
    Account::SetIdJabatan(user.role_id);
    Account::SetJabatan(user.role_name);
    Account::SetAlamat(user.alamat);
    Account::SetNamaWarga(user.nama);
    Account::SetNoTelp(user.no_telp);
    Account::SetSessionToken(user.session_token);
    Account::SetType(TypeOfRole(user.role_name).value_or(Account::Type()));
    if (onLoggedInCallback)
        onLoggedInCallback();
    else
        Scene::Next(targetScene, false);
}

void Authentication::ShowPopup(const std::string& title, const std::string& message) {
    engine::Log::Debug(title + ": " + message);
    const engine::Color white{1, 1, 1, 1};
    const engine::Color grey = quil::ui::kPopupGrey;
    engine::Ref<Authentication> self(this);
    std::vector<quil::ui::PopupButton> buttons(2);
    buttons[0] = {"Tutup",
                  [self] {
                      if (self && self->popupManager) self->popupManager->Hide();
                      Scene::Next(SceneEnum::SignIn, false);
                  },
                  white, grey};
    buttons[1] = {"Coba Lagi",
                  [self] {
                      engine::Log::Debug("Retry!");
                      if (!self) return;
                      self->SendSignIn();
                      if (self->popupManager) self->popupManager->Hide();
                  },
                  white, grey};
    PopupWindow(title, message, std::move(buttons), true, true);
}

}  // namespace korvane::main
