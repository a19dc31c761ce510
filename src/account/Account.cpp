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

// The key store's name for the key that seals the password.
constexpr std::string_view kPasswordKeyName = "account-password";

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

std::string Text(std::string_view key) { return LocalStorage::Load(key, std::string_view()); }

engine::Result<std::string> SealPassword(std::string_view password) {
    auto keyStore = CurrentKeyStore();
    if (!keyStore) return engine::Error{"no key store (the data directory is not set)"};
    auto key = keyStore->GetOrCreateKey(kPasswordKeyName);
    if (!key) return engine::Error{key.error()};
    return platform::SecretBox::Seal(key.value(), password, Account::kPasswordKey);
}

engine::Result<std::string> OpenPassword(std::string_view box) {
    auto keyStore = CurrentKeyStore();
    if (!keyStore) return engine::Error{"no key store (the data directory is not set)"};
    auto key = keyStore->FindKey(kPasswordKeyName);
    if (!key) return engine::Error{key.error()};
    if (!key.value()) return engine::Error{"its key is gone from the " + std::string(keyStore->Kind())};
    return platform::SecretBox::Open(*key.value(), box, Account::kPasswordKey);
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

std::string Account::Password() {
    std::string box = Text(kPasswordKey);
    if (box.empty()) return {};
    auto opened = OpenPassword(box);
    if (!opened) {
        Log::Warning("Account: the stored password cannot be read (" + opened.error() + "); reading \"\"");
        return {};
    }
    return std::move(opened.value());
}

void Account::SetPassword(std::string_view password) {
    auto box = SealPassword(password);
    if (!box) {
        // Never keep it readable instead: without a stored password the next start simply signs in as a
        // guest.
        Log::Error("Account: the password cannot be protected (" + box.error() + "); it is not stored");
        LocalStorage::Clear(kPasswordKey);
        return;
    }
    LocalStorage::Save(kPasswordKey, box.value());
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

int32_t Account::IdWarga() { return LocalStorage::Load(kIdWargaKey, int32_t{0}); }
void Account::SetIdWarga(int32_t idWarga) { LocalStorage::Save(kIdWargaKey, idWarga); }

bool Account::AgreementStatus() { return LocalStorage::Load(kAgreementStatusKey, int32_t{0}) == 1; }
void Account::SetAgreementStatus(bool agreementStatus) {
    LocalStorage::Save(kAgreementStatusKey, int32_t{agreementStatus ? 1 : 0});
}

bool Account::ForgetSecrets() {
    EndSession();
    bool removed = true;
    LocalStorage::Clear(kPasswordKey);
    if (!Text(kPasswordKey).empty()) removed = false;
    if (auto keyStore = CurrentKeyStore()) {
        if (auto forgotten = keyStore->RemoveKey(kPasswordKeyName); !forgotten) {
            Log::Error("Account: the password key cannot be removed (" + forgotten.error() + ")");
            removed = false;
        }
    }
    for (std::string_view key : {kUsernameKey, kTypeKey}) {
        LocalStorage::Clear(key);
        if (!Text(key).empty()) removed = false;
    }
    return removed;
}

void Account::SetKeyStore(std::shared_ptr<platform::KeyStore> keyStore) {
    Slot().chosen = std::move(keyStore);
}

}  // namespace korvane::main
