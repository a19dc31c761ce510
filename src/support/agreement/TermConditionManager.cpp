#include "support/agreement/TermConditionManager.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "account/signout/SignOut.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "shell/MenuBehaviour.h"
#include "shell/Scene.h"
#include "support/DataUserAgreement.h"
#include "support/download/FileLoader.h"
#include "ui/PopupManager.h"

namespace korvane::main {
namespace {

// The cache file of the stored document address; "" when there is none or the address is refused.
std::string CachedDocumentPath() {
    std::string url = quil::LocalStorage::Load(TermConditionManager::kUrlKey, "");
    std::string localPath, localDir;
    if (url.empty() || !FileLoader::GetLocalPath(url, localPath, localDir)) return "";
    return localPath;
}

}  // namespace

TermConditionManager* TermConditionManager::Instance() {
    return engine::Engine::Get().FindObjectOfType<TermConditionManager>();
}

bool TermConditionManager::IsAgree() const { return Account::AgreementStatus() && agreementFromServer; }

bool TermConditionManager::HasDocument() { return !quil::LocalStorage::Load(kUrlKey, "").empty(); }

void TermConditionManager::Show() {
    if (Account::AgreementStatus()) return;
    FindPopupManager();
    StartRoutine(Showing());
}

std::string TermConditionManager::DocumentText() {
    std::string path = CachedDocumentPath();
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        auto text = engine::ReadWholeFile(path);
        if (text) return text.value();
        engine::Log::Warning("TermConditionManager: " + text.error());
    }
    const std::string* builtIn = engine::Templates::LoadText(kBuiltInText);
    if (!builtIn) {
        engine::Log::Error(std::string("TermConditionManager: no text resource ") + kBuiltInText);
        return "";
    }
    return *builtIn;
}

void TermConditionManager::ReadAgreementAnswer(bool success, const std::string& text) {
    if (!success) {
        engine::Log::Error(text);
        return;
    }
    auto answer = CustomExtension::FromJson<Response2Data<DataUserAgreement>>(text);
    if (!answer.IsSuccess()) {
        engine::Log::Debug(answer.message);
        return;
    }
    quil::LocalStorage::Save(kUrlKey, answer.data.file_url);
    agreementFromServer = answer.data.status_agreement == 1;
}

engine::Routine TermConditionManager::Showing() {
    agreementFromServer = false;
    auto answered = std::make_shared<bool>(false);
    engine::Ref<TermConditionManager> self(this);
    engine::RoutineHandle request = Server::GetAgreement(
        [self, answered](bool success, const std::string& text) {
            *answered = true;
            if (self) self->ReadAgreementAnswer(success, text);
        },
        &gameObject());
    // Awaited as named objects: temporaries holding captures inside co_await are not safe with this compiler.
    const bool* done = answered.get();
    engine::WaitUntil answer([done] { return *done; });
    co_await answer;
    // The runner may still put up its connection popup; it has done so once its request has ended.
    co_await request;
    if (Account::AgreementStatus() && agreementFromServer) co_return;

    std::string url = quil::LocalStorage::Load(kUrlKey, "");
    std::string path = CachedDocumentPath();
    std::error_code ec;
    if (!url.empty() && !path.empty() && !std::filesystem::is_regular_file(path, ec)) {
        // The download serves a later showing; this one goes on with what is there now.
        FileLoader::Instance().Save(url, &gameObject());
        co_await engine::NextFrame{};
    }

    std::vector<quil::ui::PopupButton> buttons{
        {"Accept",
         [self] {
             if (self) self->Accept();
         },
         quil::ui::kPopupGrey, quil::ui::kPopupWhite},
        {"Quit", [] { Quit(); }, quil::ui::kPopupWhite, quil::ui::kPopupGrey},
    };
    std::string document = DocumentText();
    engine::Log::Debug(document);
    co_await engine::NextFrame{};
    // Only one popup shows at a time: rather than being dropped, this one waits for the connection popup.
    TermConditionManager* manager = this;
    engine::WaitUntil popupFree(
        [manager] { return !manager->popupManager || !manager->popupManager->IsShowUp(); });
    co_await popupFree;
    if (!popupManager) FindPopupManager();
    if (popupManager) popupManager->SetNotice(kNotice);
    PopupWindow(kTitle, document + "\n\n", std::move(buttons), false, true);
    HoldBackKey(true);
}

void TermConditionManager::HoldBackKey(bool hold) {
    // The popup is this component's, not the screen's: only the screen can keep its back key from closing
    // the popup or leaving the screen before the agreement is answered.
    for (MenuBehaviour* screen : engine::Engine::Get().FindObjectsOfType<MenuBehaviour>())
        screen->SetPreventBackAction(hold);
}

void TermConditionManager::Accept() {
    engine::Ref<TermConditionManager> self(this);
    Server::SendAgreementAccept(
        [self](bool, const std::string&) {
            // Recorded whatever the answer: the user has accepted on this device.
            Account::SetAgreementStatus(true);
            HoldBackKey(false);
            if (self && self->popupManager) self->popupManager->Hide();
        },
        &gameObject());
}

void TermConditionManager::Quit() {
    engine::Log::Debug("Account: Quit!");
    // Written before the wipe, so that nothing of the store is left after it.
    Account::SetAgreementStatus(false);
    engine::Engine::Get().preferences().DeleteAll();
    SignOut::Run();
    Scene::Next(SceneEnum::SignIn, false);
}

}  // namespace korvane::main
