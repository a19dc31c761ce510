#pragma once
// Account and storage. LocalStorage keeps small values as files under the data directory (DataSecure is
// their text encoding); Account is the signed-in user's record on top of it. Every Account property is a
// value under an "Account." key, read from its file on every get and written on every set. There is no copy
// in memory, so the record survives restarts (the start-up sign-in reads it) and LocalStorage::Clear("")
// wipes it whole. The password and the back-end's session token are the secrets: each is sealed with a key
// of its own from the platform key store and its file holds only the sealed box, never the value or its
// Base64 form.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "account/AccountType.h"

namespace platform {
class KeyStore;
}

namespace korvane::main {

class Account {
public:
    static constexpr std::string_view kTypeKey = "Account.AccountType";
    static constexpr std::string_view kUsernameKey = "Account.Username";
    static constexpr std::string_view kPasswordKey = "Account.Password";
    static constexpr std::string_view kSessionTokenKey = "Account.SessionToken";
    static constexpr std::string_view kNamaWargaKey = "Account.NamaWarga";
    static constexpr std::string_view kNoTelpKey = "Account.NoTelp";
    static constexpr std::string_view kAlamatKey = "Account.Alamat";
    static constexpr std::string_view kJabatanKey = "Account.Jabatan";
    static constexpr std::string_view kIdJabatanKey = "Account.IdJabatan";
    static constexpr std::string_view kIdWargaKey = "Account.IdWarga";
    static constexpr std::string_view kAgreementStatusKey = "Account.AgreementStatus";

    // Employee, Sales or Supervisor as stored; anything else stored (or nothing) is Guest.
    static AccountType Type();
    static void SetType(AccountType type);
    // True only once this process has set a signed-in type (a sign-in the back-end accepted). A type read
    // back from an earlier run is not enough to show that user's data: the start-up sign-in may yet fail.
    static bool SignedInThisRun();
    // The stored user goes on without an answer (offline start): nothing refused them, so their frame shows.
    static void ConfirmSession();
    static void EndSession();

    static std::string Username();
    static void SetUsername(std::string_view username);

    // "" when none is stored, or (with a warning) when it cannot be opened: its key is gone or the box is
    // damaged. A password that cannot be sealed is not stored at all.
    static std::string Password();
    static void SetPassword(std::string_view password);

    // The session token of the last sign-in, sent with every back-end request; "" when the back-end issued
    // none (or it cannot be opened). Setting "" removes it.
    static std::string SessionToken();
    static void SetSessionToken(std::string_view token);

    // The user's display name.
    static std::string NamaWarga();
    static void SetNamaWarga(std::string_view namaWarga);

    static std::string NoTelp();
    static void SetNoTelp(std::string_view noTelp);

    static std::string Alamat();
    static void SetAlamat(std::string_view alamat);

    // The role name of the sign-in answer.
    static std::string Jabatan();
    static void SetJabatan(std::string_view jabatan);

    static std::string IdJabatan();
    static void SetIdJabatan(std::string_view idJabatan);

    static int32_t IdWarga();
    static void SetIdWarga(int32_t idWarga);

    // True exactly when 1 is stored.
    static bool AgreementStatus();
    static void SetAgreementStatus(bool agreementStatus);

    // The store that keeps the password's key. Unset (or reset with nullptr), the desktop keyring is used
    // with key files in the data directory + "/keys/" as the fallback, outside the local store.
    // Removes the sign-in secrets, each gone before the next is touched: the sealed password and session
    // token, their keys in the key store, then what starts a session by itself (the user name and type).
    // False when one of them could not be removed (logged); the others are removed all the same.
    static bool ForgetSecrets();

    static void SetKeyStore(std::shared_ptr<platform::KeyStore> keyStore);
};

}  // namespace korvane::main
