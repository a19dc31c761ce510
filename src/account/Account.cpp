#include "account/Account.h"

#include "account/LocalStorage.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/keystore/KeyStore.h"
#include "platform/keystore/SecretBox.h"

namespace korvane::main {
namespace {

using engine::Log;
using quil::LocalStorage;

// Kept in memory on purpose: a new process starts signed out whatever the store says.
bool signedInThisRun = false;

// The key store's names for the keys that seal the password and the session token.
constexpr std::string_view kPasswordKeyName = "account-password";
constexpr std::string_view kSessionKeyName = "account-session";

// The chosen store wins whenever it is set. The standard one is built on demand and kept together
// with the directory it was built for.
struct KeyStoreSlot {
    std::shared_ptr<platform::KeyStore> chosen;
    std::shared_ptr<platform::KeyStore> standard;
    std::string standardDirectory;  // tests give every engine its own data directory
};

KeyStoreSlot& Slot() {
    static KeyStoreSlot slot;
    return slot;
}

std::shared_ptr<platform::KeyStore> CurrentKeyStore() {
    auto& slot = Slot();
    if (slot.chosen) return slot.chosen;
    if (!engine::Engine::Exists()) return nullptr;
    auto& application = engine::Engine::Get().application();
    if (application.persistentDataPath().empty()) return nullptr;
    // Outside "/cookies/": clearing the store leaves the key, and a copy of the store does not carry it.
    std::string directory = application.persistentDataPath() + "/keys";
    if (!slot.standard || slot.standardDirectory != directory) {
        slot.standard = platform::MakeDeviceKeyStore(application.identifier(), directory);
        slot.standardDirectory = directory;
    }
    return slot.standard;
}

// The typed empty default selects the text overload of Load and makes a missing value read as "".
std::string Text(std::string_view key) { return LocalStorage::Load(key, std::string_view()); }

// `label` binds the box to its store key, so one secret's box cannot be opened as the other.
engine::Result<std::string> Seal(std::string_view keyName, std::string_view value, std::string_view label) {
    auto keyStore = CurrentKeyStore();
    if (!keyStore) return engine::Error{"no key store (the data directory is not set)"};
    auto key = keyStore->GetOrCreateKey(keyName);
    if (!key) return engine::Error{key.error()};
    return platform::SecretBox::Seal(key.value(), value, label);
}

engine::Result<std::string> Open(std::string_view keyName, std::string_view box, std::string_view label) {
    auto keyStore = CurrentKeyStore();
    if (!keyStore) return engine::Error{"no key store (the data directory is not set)"};
    auto key = keyStore->FindKey(keyName);
    if (!key) return engine::Error{key.error()};
    if (!key.value()) return engine::Error{"its key is gone from the " + std::string(keyStore->Kind())};
    return platform::SecretBox::Open(*key.value(), box, label);
}

// "" when nothing is stored or the box cannot be opened (with a warning naming `what`).
std::string OpenSecret(std::string_view keyName, std::string_view storeKey, std::string_view what) {
    std::string box = Text(storeKey);
    if (box.empty()) return {};
    auto opened = Open(keyName, box, storeKey);
    if (!opened) {
        Log::Warning("Account: the stored " + std::string(what) + " cannot be read (" + opened.error() +
                     "); reading \"\"");
        return {};
    }
    return std::move(opened.value());
}

// A secret that cannot be sealed is not stored at all; false then.
bool StoreSecret(std::string_view keyName, std::string_view storeKey, std::string_view value,
                 std::string_view what) {
    auto box = Seal(keyName, value, storeKey);
    if (!box) {
        Log::Error("Account: the " + std::string(what) + " cannot be protected (" + box.error() +
                   "); it is not stored");
        LocalStorage::Clear(storeKey);
        return false;
    }
    LocalStorage::Save(storeKey, box.value());
    return true;
}

// The session token is read for every request: opening its box each time would ask the key store (the
// desktop keyring) every time, so the last box opened is remembered with its token.
struct OpenedToken {
    std::string box;
    std::string token;
};
OpenedToken& LastToken() {
    static OpenedToken last;
    return last;
}

}  // namespace

AccountType Account::Type() {
    int32_t stored = LocalStorage::Load(kTypeKey, int32_t{0});
    switch (stored) {
        case static_cast<int32_t>(AccountType::Employee):
        case static_cast<int32_t>(AccountType::Sales):
        case static_cast<int32_t>(AccountType::Supervisor):
            return static_cast<AccountType>(stored);
        default:
            return AccountType::Guest;
    }
}
void Account::SetType(AccountType type) {
    LocalStorage::Save(kTypeKey, static_cast<int32_t>(type));
    signedInThisRun = type != AccountType::Guest;
}

bool Account::SignedInThisRun() { return signedInThisRun && Type() != AccountType::Guest; }
void Account::ConfirmSession() { signedInThisRun = true; }
void Account::EndSession() { signedInThisRun = false; }

std::string Account::Username() { return Text(kUsernameKey); }
void Account::SetUsername(std::string_view username) { LocalStorage::Save(kUsernameKey, username); }

std::string Account::Password() { return OpenSecret(kPasswordKeyName, kPasswordKey, "password"); }

// Never kept readable instead: without a stored password the next start simply signs in as a guest.
void Account::SetPassword(std::string_view password) {
    StoreSecret(kPasswordKeyName, kPasswordKey, password, "password");
}

std::string Account::SessionToken() {
    std::string box = Text(kSessionTokenKey);
    OpenedToken& last = LastToken();
    if (box.empty() || box != last.box)
        last = {box, OpenSecret(kSessionKeyName, kSessionTokenKey, "session token")};
    return last.token;
}

void Account::SetSessionToken(std::string_view token) {
    LastToken() = {};
    if (token.empty()) {
        LocalStorage::Clear(kSessionTokenKey);
        return;
    }
    StoreSecret(kSessionKeyName, kSessionTokenKey, token, "session token");
}

std::string Account::NamaWarga() { return Text(kNamaWargaKey); }
void Account::SetNamaWarga(std::string_view namaWarga) { LocalStorage::Save(kNamaWargaKey, namaWarga); }

std::string Account::NoTelp() { return Text(kNoTelpKey); }
void Account::SetNoTelp(std::string_view noTelp) { LocalStorage::Save(kNoTelpKey, noTelp); }

std::string Account::Alamat() { return Text(kAlamatKey); }
void Account::SetAlamat(std::string_view alamat) { LocalStorage::Save(kAlamatKey, alamat); }

std::string Account::Jabatan() { return Text(kJabatanKey); }
void Account::SetJabatan(std::string_view jabatan) { LocalStorage::Save(kJabatanKey, jabatan); }

std::string Account::IdJabatan() { return Text(kIdJabatanKey); }
void Account::SetIdJabatan(std::string_view idJabatan) { LocalStorage::Save(kIdJabatanKey, idJabatan); }

// 0 stands for both a stored 0 and no usable value.
int32_t Account::IdWarga() { return LocalStorage::Load(kIdWargaKey, int32_t{0}); }
void Account::SetIdWarga(int32_t idWarga) { LocalStorage::Save(kIdWargaKey, idWarga); }

bool Account::AgreementStatus() { return LocalStorage::Load(kAgreementStatusKey, int32_t{0}) == 1; }
void Account::SetAgreementStatus(bool agreementStatus) {
    LocalStorage::Save(kAgreementStatusKey, int32_t{agreementStatus ? 1 : 0});
}

bool Account::ForgetSecrets() {
    EndSession();
    LastToken() = {};
    bool removed = true;
    for (std::string_view key : {kPasswordKey, kSessionTokenKey}) {
        LocalStorage::Clear(key);
        if (!Text(key).empty()) removed = false;
    }
    if (auto keyStore = CurrentKeyStore()) {
        for (std::string_view name : {kPasswordKeyName, kSessionKeyName})
            if (auto forgotten = keyStore->RemoveKey(name); !forgotten) {
                Log::Error("Account: the key " + std::string(name) + " cannot be removed (" +
                           forgotten.error() + ")");
                removed = false;
            }
    }
    for (std::string_view key : {kUsernameKey, kTypeKey}) {
        LocalStorage::Clear(key);
        if (!Text(key).empty()) removed = false;
    }
    return removed;
}

// An existing box is not sealed again: the next Password call looks for its key in the store set
// here.
void Account::SetKeyStore(std::shared_ptr<platform::KeyStore> keyStore) {
    Slot().chosen = std::move(keyStore);
}

}  // namespace korvane::main
