#include "account/signout/SignOut.h"

#include <filesystem>
#include <system_error>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/home/SignedInFrame.h"

namespace korvane::main {
namespace {

void Reached(SignOut::Step step) {
    if (SignOut::afterStep) SignOut::afterStep(step);
}

bool StoreIsGone() {
    std::error_code ec;
    auto root = quil::LocalStorage::RootFolder();
    return root && (!std::filesystem::exists(*root, ec) || std::filesystem::is_empty(*root, ec));
}

}  // namespace

std::string SignOut::PendingPath() {
    const std::string& data = engine::Engine::Get().application().persistentDataPath();
    return data.empty() ? std::string() : data + "/" + kPendingFile;
}

void SignOut::Run() {
    // Without the marker on disk nothing may be removed: a kill midway would leave secrets nobody finishes.
    if (!quil::LocalStorage::Write(PendingPath(), "1"))
        engine::Log::Error("Sign-out: the marker cannot be written; removing all the same");
    Reached(Step::Marked);
    Remove();
    TearDownFrame();
}

bool SignOut::FinishPending() {
    std::error_code ec;
    std::string marker = PendingPath();
    if (marker.empty() || !std::filesystem::exists(marker, ec)) return false;
    engine::Log::Debug("Sign-out: finishing the one an earlier run left unfinished");
    Remove();
    return true;
}

void SignOut::Remove() {
    bool secretsGone = Account::ForgetSecrets();
    Reached(Step::SecretsRemoved);
    quil::LocalStorage::Clear("");
    Reached(Step::StoreCleared);
    if (!secretsGone || !StoreIsGone()) {
        engine::Log::Error("Sign-out: not everything could be removed; the next start tries again");
        return;
    }
    std::error_code ec;
    std::filesystem::remove(PendingPath(), ec);
    Reached(Step::Finished);
}

void SignOut::TearDownFrame() {
    Account::EndSession();
    TearDownSignedInFrame();
}

}  // namespace korvane::main
