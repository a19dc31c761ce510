/*
 * Exercises the stored account record through Account's static getters and setters, then looks
 * behind them with LocalStorage and DataSecure to check what is on disk. Plain properties are
 * compared with their encoded files. For the password and the session token the tests also inspect
 * the sealed box, the key file with its permissions, and the log. Several tests spoil a file or
 * replace the key store to see that a secret then reads as empty, and Restart separates writing
 * from reading where a value has to outlive the run.
 */
#include <sys/stat.h>

#include "account/Account.h"
#include "account/DataSecure.h"
#include "account/LocalStorage.h"
#include "account/ScopedEnvironment.h"
#include "fixtures/StoreFixture.h"
#include "platform/keystore/SecretKey.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;
using korvane::main::Account;
using korvane::main::AccountType;
using quil::LocalStorage;
using quil::data::DataSecure;

constexpr const char* kPassword = "r4hasia-Sales#01";

// The mask drops the file type bits, leaving the permissions. A path that cannot be read gives 0,
// which fails a comparison with 0600 or 0700 instead of stopping the test.
unsigned Mode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A key store that cannot keep anything, like a keyring that refuses and a disk that is full.
class BrokenKeyStore final : public platform::KeyStore {
public:
    // Fails with an error instead of returning an empty optional, so the caller sees a store that
    // does not work, not one that merely has no such key. The message is looked for in the log by
    // the test that uses this store.
    engine::Result<std::optional<platform::SecretKey>> FindKey(std::string_view) override {
        return engine::Error{"broken on purpose"};
    }
    engine::Result<platform::SecretKey> GetOrCreateKey(std::string_view) override {
        return engine::Error{"broken on purpose"};
    }
    std::string_view Kind() const override { return "broken store"; }
};

class AccountTest : public StoreFixture {};

TEST_F(AccountTest, WithoutARecordEveryPropertyReadsItsDefault) {
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_EQ(Account::Username(), "");
    EXPECT_EQ(Account::Password(), "");
    EXPECT_EQ(Account::NamaWarga(), "");
    EXPECT_EQ(Account::NoTelp(), "");
    EXPECT_EQ(Account::Alamat(), "");
    EXPECT_EQ(Account::Jabatan(), "");
    EXPECT_EQ(Account::IdJabatan(), "");
    EXPECT_EQ(Account::IdWarga(), 0);
    EXPECT_FALSE(Account::AgreementStatus());
    // Comes after all the getters, so that a file, key or log entry caused by any one of them
    // would show here.
    EXPECT_FALSE(fs::exists(Root())) << "reading creates no files";
    EXPECT_FALSE(fs::exists(keyDir)) << "reading creates no key";
    EXPECT_TRUE(engine::Log::Recent().empty()) << "a missing record is not a problem";
}

TEST_F(AccountTest, TextPropertiesLiveInTheirOwnFiles) {
    struct Property {
        std::string_view key;
        std::string (*get)();
        void (*set)(std::string_view);
        const char* value;
    };
    const Property properties[] = {
        {Account::kUsernameKey, &Account::Username, &Account::SetUsername, "sales.budi"},
        {Account::kNamaWargaKey, &Account::NamaWarga, &Account::SetNamaWarga, "Budi Santoso"},
        {Account::kNoTelpKey, &Account::NoTelp, &Account::SetNoTelp, "+62 812-3456-7890"},
        {Account::kAlamatKey, &Account::Alamat, &Account::SetAlamat, "Jl. Merdeka No. 5\nBandung"},
        {Account::kJabatanKey, &Account::Jabatan, &Account::SetJabatan, "sales"},
        {Account::kIdJabatanKey, &Account::IdJabatan, &Account::SetIdJabatan, "3"},
    };
    // All values are written before any is read: if two properties shared a file, the later value
    // would turn up under the earlier name.
    for (const auto& p : properties) p.set(p.value);
    Restart();
    for (const auto& p : properties) {
        EXPECT_EQ(p.get(), p.value) << p.key;
        // Pins the format on disk as well as the round trip; the line break in the address and the
        // plus sign in the phone number go through the same encoding.
        EXPECT_EQ(ReadRaw(LocalStorage::GetLocalPath(p.key)), DataSecure::Encode(p.value)) << p.key;
    }
    // Emptying one property must not disturb its neighbours.
    Account::SetNamaWarga("");
    EXPECT_EQ(Account::NamaWarga(), "");
    EXPECT_EQ(Account::Username(), "sales.budi");
}

TEST_F(AccountTest, TypeReadsOnlyTheThreeRolesAndGuestOtherwise) {
    // Covers the four known values, the first number past them, a larger one and two negatives.
    // They are saved through LocalStorage because SetType takes only the enum.
    const std::pair<int32_t, AccountType> cases[] = {
        {0, AccountType::Guest},  {1, AccountType::Employee},
        {2, AccountType::Sales},  {3, AccountType::Supervisor},
        {7, AccountType::Guest},  {4, AccountType::Guest},
        {-1, AccountType::Guest}, {std::numeric_limits<int32_t>::min(), AccountType::Guest},
    };
    for (auto [stored, expected] : cases) {
        ASSERT_TRUE(LocalStorage::Save(Account::kTypeKey, stored));
        EXPECT_EQ(Account::Type(), expected) << stored;
    }
    Account::SetType(AccountType::Supervisor);
    // The fallback of -1 is no valid type, so a missing file could not pass for the expected 3.
    EXPECT_EQ(LocalStorage::Load(Account::kTypeKey, int32_t{-1}), 3);
    ASSERT_TRUE(LocalStorage::Save(Account::kTypeKey, "Sales"));
    EXPECT_EQ(Account::Type(), AccountType::Guest) << "a damaged type file";
}

TEST_F(AccountTest, NumericPropertiesAndTheAgreementFlag) {
    Account::SetIdWarga(120045);
    EXPECT_EQ(Account::IdWarga(), 120045);
    EXPECT_EQ(LocalStorage::Load(Account::kIdWargaKey, int32_t{0}), 120045);

    Account::SetAgreementStatus(true);
    EXPECT_EQ(LocalStorage::Load(Account::kAgreementStatusKey, int32_t{-1}), 1);
    EXPECT_TRUE(Account::AgreementStatus());
    Account::SetAgreementStatus(false);
    // A missing file would give -1 here, so the 0 shows that false is written out and not just
    // left unset.
    EXPECT_EQ(LocalStorage::Load(Account::kAgreementStatusKey, int32_t{-1}), 0);
    EXPECT_FALSE(Account::AgreementStatus());
    // Only a stored 1 means agreement. A test for nonzero would accept 2 and -1, and one that
    // looked at the first digit would accept 11.
    for (int32_t stored : {2, -1, 11}) {
        ASSERT_TRUE(LocalStorage::Save(Account::kAgreementStatusKey, stored));
        EXPECT_FALSE(Account::AgreementStatus()) << stored;
    }
}

TEST_F(AccountTest, ClearingTheStoreWipesTheWholeRecord) {
    Account::SetType(AccountType::Sales);
    Account::SetUsername("sales.budi");
    Account::SetPassword(kPassword);
    Account::SetNamaWarga("Budi");
    Account::SetIdWarga(9);
    Account::SetAgreementStatus(true);

    LocalStorage::Clear("");
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_EQ(Account::Username(), "");
    EXPECT_EQ(Account::Password(), "");
    EXPECT_EQ(Account::NamaWarga(), "");
    EXPECT_EQ(Account::IdWarga(), 0);
    EXPECT_FALSE(Account::AgreementStatus());
    // Checks the file itself, because a leftover box that could not be opened would read as empty
    // too.
    EXPECT_FALSE(fs::exists(LocalStorage::GetLocalPath(Account::kPasswordKey)));
}

TEST_F(AccountTest, PasswordFileHoldsNeitherThePasswordNorItsBase64) {
    Account::SetPassword(kPassword);
    std::string raw = ReadRaw(LocalStorage::GetLocalPath(Account::kPasswordKey));
    auto box = DataSecure::Decode(raw);
    ASSERT_TRUE(box.ok()) << "the box is stored in the store's own encoding";
    // Looks at both layers, the text as stored and the bytes it decodes to, since a password could
    // hide in either.
    for (const std::string& stored : {raw, box.value()}) {
        EXPECT_EQ(stored.find(kPassword), std::string::npos);
        EXPECT_EQ(stored.find(DataSecure::Encode(kPassword)), std::string::npos);
        // Base64 of the password shifted by one or two bytes does not show up either.
        EXPECT_EQ(stored.find(DataSecure::Encode(std::string(kPassword).substr(1)).substr(0, 12)),
                  std::string::npos);
        // Base64 encodes three bytes at a time, so the same text looks different depending on
        // where it starts within a group. Twelve characters stand for nine whole bytes, which
        // keeps the comparison clear of the ending, where the following bytes would change the
        // result.
        EXPECT_EQ(stored.find(DataSecure::Encode(std::string(kPassword).substr(2)).substr(0, 12)),
                  std::string::npos);
    }
    EXPECT_EQ(Account::Password(), kPassword);

    // Sealing the same password again has to give another box, or equal files would reveal equal
    // passwords.
    Account::SetPassword(kPassword);
    EXPECT_NE(ReadRaw(LocalStorage::GetLocalPath(Account::kPasswordKey)), raw)
        << "every seal has a fresh nonce";
    EXPECT_TRUE(LogNeverShows(kPassword));
}

TEST_F(AccountTest, PasswordSurvivesARestartWithItsKeyOutsideTheStore) {
    Account::SetPassword(kPassword);
    Restart();
    EXPECT_EQ(Account::Password(), kPassword);

    std::string keyFile = keyDir + "/account-password.key";
    ASSERT_TRUE(fs::exists(keyFile));
    // The file holds the bare key bytes and nothing around them. The modes below let only the
    // owner read the file or enter its directory.
    EXPECT_EQ(fs::file_size(keyFile), platform::SecretKey::kSize);
    EXPECT_EQ(Mode(keyFile), 0600u);
    EXPECT_EQ(Mode(keyDir), 0700u);

    LocalStorage::Clear("");
    EXPECT_EQ(Account::Password(), "");
    EXPECT_TRUE(fs::exists(keyFile)) << "the key stays; nothing it sealed does";
    // The surviving key has to remain usable for a password set after the wipe.
    Account::SetPassword("next");
    EXPECT_EQ(Account::Password(), "next");
}

TEST_F(AccountTest, PasswordThatCannotBeOpenedReadsEmptyWithAWarning) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& passwordFile, const std::string& keyDir);
    };
    const Case cases[] = {
        {"key gone", [](const std::string&, const std::string& keys) { fs::remove_all(keys); }},
        {"other key",
         [](const std::string&, const std::string& keys) {
             // Has the right length but other bytes, so it can be loaded as a key and the failure
             // comes from opening the box. The next case has the wrong length instead.
             WriteRaw(keys + "/account-password.key", std::string(platform::SecretKey::kSize, 'k'));
         }},
        {"damaged key file",
         [](const std::string&, const std::string& keys) {
             WriteRaw(keys + "/account-password.key", "short");
         }},
        {"box cut short",
         [](const std::string& file, const std::string&) {
             // Decodes, cuts and encodes again, so that the file is still valid Base64 and only
             // the box inside is damaged.
             auto box = DataSecure::Decode(ReadRaw(file)).value();
             WriteRaw(file, DataSecure::Encode(box.substr(0, box.size() - 4)));
         }},
        {"box altered",
         [](const std::string& file, const std::string&) {
             auto box = DataSecure::Decode(ReadRaw(file)).value();
             // Choosing between two letters guarantees a changed byte, even where the box already
             // held an A.
             box[box.size() / 2] = box[box.size() / 2] == 'A' ? 'B' : 'A';
             WriteRaw(file, DataSecure::Encode(box));
         }},
        {"file not Base64", [](const std::string& file, const std::string&) { WriteRaw(file, "#!#!"); }},
        {"plain password",
         [](const std::string& file, const std::string&) { WriteRaw(file, DataSecure::Encode(kPassword)); }},
    };
    // Each round seals a new password and proves it readable before spoiling it, so an empty
    // result can only come from the damage. The log is cleared in between, which ties the warning
    // to that one read.
    for (const Case& c : cases) {
        Account::SetPassword(kPassword);
        ASSERT_EQ(Account::Password(), kPassword);
        engine::Log::ClearRecent();
        c.spoil(LocalStorage::GetLocalPath(Account::kPasswordKey), keyDir);
        EXPECT_EQ(Account::Password(), "") << c.name;
        ASSERT_FALSE(engine::Log::Recent().empty()) << c.name;
        EXPECT_EQ(engine::Log::Recent().back().level, engine::LogLevel::Warning) << c.name;
        EXPECT_TRUE(LogNeverShows(kPassword)) << c.name;
        // Removes the spoiled key, so that the next SetPassword starts with a new one.
        fs::remove_all(keyDir);
    }
}

TEST_F(AccountTest, PasswordIsNotStoredWhenItCannotBeSealed) {
    // Stored while the key store still works, so there is an older box that the failed call has to
    // remove; otherwise the old password would pass for the current one.
    Account::SetPassword("earlier");
    Account::SetKeyStore(std::make_shared<BrokenKeyStore>());
    Account::SetPassword(kPassword);
    EXPECT_TRUE(engine::Log::Contains("the password cannot be protected (broken on purpose)"));
    EXPECT_FALSE(fs::exists(LocalStorage::GetLocalPath(Account::kPasswordKey))) << "not even the earlier one";
    EXPECT_EQ(Account::Password(), "");
    EXPECT_TRUE(LogNeverShows(kPassword));
}

TEST_F(AccountTest, WithoutAKeyringTheStandardKeyStoreUsesAKeyFile) {
    // Points the session bus at a socket path inside the test's data directory where no bus is
    // listening, so that no keyring on the machine running the test can answer.
    ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + dataDir + "/no-bus").c_str());
    Account::SetKeyStore(nullptr);
    Account::SetPassword(kPassword);
    EXPECT_EQ(Account::Password(), kPassword);
    EXPECT_EQ(Mode(dataDir + "/keys/account-password.key"), 0600u);
    EXPECT_FALSE(fs::exists(Root() + "keys")) << "the key is kept outside the store";
    EXPECT_TRUE(LogNeverShows(kPassword));
}

}  // namespace
}  // namespace account_test

namespace account_test {
namespace {

TEST_F(AccountTest, SessionTokenIsSealedUnderAKeyOfItsOwnAndSurvivesARestart) {
    const std::string token(64, '7');
    Account::SetSessionToken(token);
    std::string raw = ReadRaw(LocalStorage::GetLocalPath(Account::kSessionTokenKey));
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.find(token), std::string::npos);
    EXPECT_EQ(DataSecure::Decode(raw).value().find(token), std::string::npos);
    EXPECT_EQ(Mode(keyDir + "/account-session.key"), 0600u);
    Restart();
    EXPECT_EQ(Account::SessionToken(), token);

    // Opened with the password's key it fails: each box is bound to its own key and name.
    WriteRaw(LocalStorage::GetLocalPath(Account::kPasswordKey), raw);
    // The password's file now holds the token's box.
    EXPECT_EQ(Account::Password(), "");
    LocalStorage::Clear("");
    // Read after a successful SessionToken call, so a copy kept in memory would be noticed as
    // well.
    EXPECT_EQ(Account::SessionToken(), "") << "a wiped store leaves no token behind, remembered or not";
    // Sets the token again first, so that there is a file for the empty token to remove.
    Account::SetSessionToken(token);
    Account::SetSessionToken("");
    EXPECT_FALSE(fs::exists(LocalStorage::GetLocalPath(Account::kSessionTokenKey)));
    EXPECT_TRUE(LogNeverShows(token));
}

TEST_F(AccountTest, ForgettingTheSecretsTakesThePasswordItsKeyAndTheSessionAndNothingElse) {
    Account::SetUsername("sales1");
    Account::SetPassword("r4hasia");
    Account::SetSessionToken(std::string(64, '9'));
    Account::SetType(AccountType::Sales);
    Account::SetNamaWarga("Budi Santoso");
    // Without these two checks the expectations after ForgetSecrets could hold simply because
    // nothing had been there.
    ASSERT_TRUE(Account::SignedInThisRun());
    ASSERT_TRUE(fs::exists(keyDir + "/account-password.key"));

    EXPECT_TRUE(Account::ForgetSecrets());
    EXPECT_FALSE(Account::SignedInThisRun());
    EXPECT_EQ(quil::LocalStorage::Load(Account::kPasswordKey, ""), "") << "no sealed box is left";
    EXPECT_FALSE(fs::exists(keyDir + "/account-password.key"));
    EXPECT_EQ(Account::SessionToken(), "");
    EXPECT_EQ(quil::LocalStorage::Load(Account::kSessionTokenKey, ""), "");
    EXPECT_FALSE(fs::exists(keyDir + "/account-session.key"));
    // The user name and the type are reset along with the secrets, while the profile name stays.
    EXPECT_EQ(Account::Username(), "");
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_EQ(Account::NamaWarga(), "Budi Santoso") << "the profile goes with the store, in a later step";
}

TEST_F(AccountTest, OnlyATypeSetInThisRunSignsTheUserIn) {
    Account::SetType(AccountType::Sales);
    EXPECT_TRUE(Account::SignedInThisRun());
    // The stored type and the accepted session are separate: after this the type still reads
    // Sales, but the user counts as signed in only once ConfirmSession is called. SetType works
    // both ways, since Sales signs the user in and Guest signs them out.
    Account::EndSession();
    Restart();
    EXPECT_EQ(Account::Type(), AccountType::Sales) << "stored";
    EXPECT_FALSE(Account::SignedInThisRun()) << "but not accepted in this run";
    Account::ConfirmSession();
    EXPECT_TRUE(Account::SignedInThisRun());
    Account::SetType(AccountType::Guest);
    EXPECT_FALSE(Account::SignedInThisRun());
}

}  // namespace
}  // namespace account_test
