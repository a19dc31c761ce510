/*
 * Exercises sealing and key storage from the bottom up: text sealed under a key, keys kept one per
 * file, a keyring backed by such files, and the real Secret Service keyring. Tests often open a
 * second store object over the same place, so that a key found there must have been stored and not
 * just remembered. The fallback tests put an in-memory fake in the keyring's place and switch its
 * failures on and off between calls. Two of the keyring tests need a session in a given state; in
 * any other they hand over to EXPECT_SESSION_PASSES and return before touching a keyring.
 */
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "account/ScopedEnvironment.h"
#include "account/SecretServiceSession.h"
#include "fixtures/StoreFixture.h"
#include "platform/keystore/Base64.h"
#include "platform/keystore/FallbackKeyStore.h"
#include "platform/keystore/KeyFileStore.h"
#include "platform/keystore/SecretBox.h"
#include "platform/keystore/SecretServiceKeyStore.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;
using platform::FallbackKeyStore;
using platform::KeyFileStore;
using platform::SecretBox;
using platform::SecretKey;
using platform::SecretServiceKeyStore;

SecretKey NewKey() { return SecretKey::Random().value(); }

// Gives 0 when stat fails, so a missing file fails a comparison with 0600 or 0700 instead of
// slipping through.
unsigned Mode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(SecretBoxTest, SealsAndOpensAnyText) {
    SecretKey key = NewKey();
    // Covers empty, one-byte, plain, multi-byte UTF-8 and long text. The UTF-8 literal is split in
    // two because a hex escape swallows every hex digit after it, and the "a" of "and" is one.
    for (const std::string& text : {std::string(), std::string("a"), std::string("r4hasia-Sales#01"),
                                    std::string("\xc3\xb1"
                                                "and\xc3\xba"),
                                    std::string(4096, 'p')}) {
        auto box = SecretBox::Seal(key, text, "Account.Password");
        ASSERT_TRUE(box.ok()) << box.error();
        EXPECT_EQ(box.value().rfind("v1:", 0), 0u);
        // Behind the prefix come a 12-byte nonce, the ciphertext, as long as the text, and a
        // 16-byte tag: the empty text gives 28 bytes, the 16 characters of "r4hasia-Sales#01" give
        // 44.
        EXPECT_EQ(platform::DecodeBase64(box.value().substr(3)).value().size(), 12 + text.size() + 16);
        auto opened = SecretBox::Open(key, box.value(), "Account.Password");
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_EQ(opened.value(), text);
    }
    // Two boxes of the same text under the same key must differ, or stored values would show which
    // texts are equal.
    EXPECT_NE(SecretBox::Seal(key, "same").value(), SecretBox::Seal(key, "same").value());
}

TEST(SecretBoxTest, TamperedOrForeignBoxesDoNotOpen) {
    SecretKey key = NewKey();
    const std::string box = SecretBox::Seal(key, "r4hasia", "ctx").value();
    const std::string bytes = platform::DecodeBase64(box.substr(3)).value();
    // Flips the lowest bit of one byte and encodes again, so the box stays valid Base64 with the
    // right prefix and length, and only the check of the tag can reject it.
    auto withByte = [&](size_t at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        return "v1:" + platform::EncodeBase64(changed);
    };
    // The 7-character text makes 35 bytes: 0 to 11 are the nonce, 12 to 18 the ciphertext and 19
    // to 34 the tag, so the first three entries hit one part each. The later ones break the
    // length, the prefix or the encoding instead.
    const std::pair<const char*, std::string> damaged[] = {
        {"nonce changed", withByte(0)},
        {"ciphertext changed", withByte(12)},
        {"tag changed", withByte(bytes.size() - 1)},
        {"cut short", "v1:" + platform::EncodeBase64(bytes.substr(0, bytes.size() - 1))},
        {"only a nonce and a tag", "v1:" + platform::EncodeBase64(bytes.substr(0, 27))},
        {"no prefix", box.substr(3)},
        {"other version", "v2:" + box.substr(3)},
        {"not Base64", "v1:" + box.substr(3, 8) + "!"},
        {"empty", ""},
    };
    for (const auto& [name, text] : damaged) EXPECT_FALSE(SecretBox::Open(key, text, "ctx").ok()) << name;
    EXPECT_FALSE(SecretBox::Open(NewKey(), box, "ctx").ok()) << "another key";
    EXPECT_FALSE(SecretBox::Open(key, box, "other").ok()) << "another purpose";
    // The untouched box still opens, so the refusals above come from the changes and not from a
    // box that was bad from the start.
    EXPECT_TRUE(SecretBox::Open(key, box, "ctx").ok());
}

class KeyFileStoreTest : public StoreFixture {};

TEST_F(KeyFileStoreTest, CreatesOnePrivateKeyPerNameAndKeepsIt) {
    KeyFileStore store(keyDir);
    // A key that was never stored is a success holding nullopt; errors are kept for stores that
    // cannot answer.
    EXPECT_EQ(store.FindKey("account-password").value(), std::nullopt);
    EXPECT_FALSE(fs::exists(keyDir)) << "looking creates nothing";

    auto created = store.GetOrCreateKey("account-password");
    ASSERT_TRUE(created.ok()) << created.error();
    EXPECT_EQ(Mode(keyDir), 0700u);
    EXPECT_EQ(Mode(keyDir + "/account-password.key"), 0600u);
    EXPECT_TRUE(store.GetOrCreateKey("account-password").value() == created.value());

    // A second object over the same directory has to read the key from its file.
    KeyFileStore reopened(keyDir);
    auto found = reopened.FindKey("account-password");
    ASSERT_TRUE(found.ok() && found.value());
    EXPECT_TRUE(*found.value() == created.value());
    EXPECT_FALSE(reopened.GetOrCreateKey("other").value() == created.value());
    // Two names were created above, "account-password" and "other", so any third entry would be a
    // leftover of writing them.
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(keyDir)) ++files;
    EXPECT_EQ(files, 2u) << "no temporary files are left";
}

TEST_F(KeyFileStoreTest, ARemovedKeyIsGoneAndRemovingNothingIsNoError) {
    KeyFileStore store(keyDir);
    EXPECT_TRUE(store.RemoveKey("account-password").ok()) << "nothing stored yet";
    SecretKey kept = store.GetOrCreateKey("other").value();
    store.GetOrCreateKey("account-password").value();
    ASSERT_TRUE(store.RemoveKey("account-password").ok());
    EXPECT_FALSE(fs::exists(keyDir + "/account-password.key"));
    EXPECT_EQ(KeyFileStore(keyDir).FindKey("account-password").value(), std::nullopt);
    EXPECT_TRUE(*store.FindKey("other").value() == kept) << "only the named key goes";
    // Removing an absent key succeeds, but a name that could leave the directory is an error here
    // too.
    EXPECT_FALSE(store.RemoveKey("../escape").ok());
}

TEST_F(KeyFileStoreTest, DamagedKeyFileIsReportedAndReplacedOnCreate) {
    KeyFileStore store(keyDir);
    std::string file = keyDir + "/k.key";
    // Damage is judged by length: too short, one byte too long, and empty.
    for (const std::string& contents :
         {std::string("short"), std::string(SecretKey::kSize + 1, 'x'), std::string()}) {
        WriteRaw(file, contents);
        // Looking up a damaged key reports an error rather than nullopt, so the caller can tell a
        // lost key from one that never existed. Only GetOrCreateKey, below, replaces the file.
        auto found = store.FindKey("k");
        ASSERT_FALSE(found.ok()) << contents.size();
        EXPECT_NE(found.error().find("damaged"), std::string::npos);
        // Cleared on each pass, so the warning found below must come from this replacement and not
        // from the contents tried before.
        engine::Log::ClearRecent();
        auto replaced = store.GetOrCreateKey("k");
        ASSERT_TRUE(replaced.ok()) << replaced.error();
        EXPECT_TRUE(engine::Log::Contains(file + " is damaged"));
        EXPECT_EQ(fs::file_size(file), SecretKey::kSize);
        EXPECT_TRUE(*store.FindKey("k").value() == replaced.value());
    }
}

TEST_F(KeyFileStoreTest, LoosePermissionsAreTightened) {
    KeyFileStore store(keyDir);
    SecretKey key = store.GetOrCreateKey("k").value();
    // Sets the directory to 0755 and, below, the key file to 0604; both must come back to
    // owner-only modes.
    fs::permissions(keyDir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(keyDir + "/k.key",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The existing key is kept and not replaced, since a new one could not open what was sealed
    // with the old.
    EXPECT_TRUE(store.GetOrCreateKey("k").value() == key);
    EXPECT_EQ(Mode(keyDir), 0700u);
    EXPECT_EQ(Mode(keyDir + "/k.key"), 0600u);
    EXPECT_TRUE(engine::Log::Contains("open to other users"));
}

TEST_F(KeyFileStoreTest, NamesThatAreNotOnePlainFileAreRefused) {
    KeyFileStore store(keyDir);
    // Empty, climbing out of the directory, naming a subdirectory, hidden, and holding a space:
    // both calls must refuse each before a file is made or read.
    for (const char* name : {"", "../escape", "a/b", ".hidden", "sp ace"}) {
        EXPECT_FALSE(store.GetOrCreateKey(name).ok()) << '"' << name << '"';
        EXPECT_FALSE(store.FindKey(name).ok()) << '"' << name << '"';
    }
    EXPECT_FALSE(fs::exists(dataDir + "/escape.key"));
}

// An in-memory store that can be told to fail, standing in for a keyring.
class FakeKeyStore final : public platform::KeyStore {
public:
    // Makes FindKey and RemoveKey fail. It does not stop GetOrCreateKey by itself, which takes a
    // failed lookup as "not found" and goes on to create, so a keyring that is fully away needs
    // createFails as well.
    bool findFails = false;
    bool createFails = false;
    // The transparent comparator lets find() take a string_view without building a string first.
    std::map<std::string, SecretKey, std::less<>> keys;

    engine::Result<std::optional<SecretKey>> FindKey(std::string_view name) override {
        if (findFails) return engine::Error{"no answer"};
        auto it = keys.find(name);
        return it == keys.end() ? std::optional<SecretKey>() : std::optional<SecretKey>(it->second);
    }
    engine::Result<SecretKey> GetOrCreateKey(std::string_view name) override {
        auto found = FindKey(name);
        // Two checks: that the lookup succeeded, then that it found a key.
        if (found && found.value()) return *found.value();
        if (createFails) return engine::Error{"cannot store"};
        return keys[std::string(name)] = NewKey();
    }
    engine::Result<void> RemoveKey(std::string_view name) override {
        if (findFails) return engine::Error{"no answer"};
        if (auto it = keys.find(name); it != keys.end()) keys.erase(it);
        return {};
    }
    std::string_view Kind() const override { return "fake keyring"; }
};

class FallbackKeyStoreTest : public StoreFixture {
protected:
    // The store takes ownership of the fake, and `keyring` keeps a plain pointer for steering it.
    // The pointer is valid only while the store returned last is alive; each call points it at a
    // new fake.
    FallbackKeyStore MakeStore() {
        auto fake = std::make_unique<FakeKeyStore>();
        keyring = fake.get();
        return FallbackKeyStore(std::move(fake), std::make_unique<KeyFileStore>(keyDir));
    }
    FakeKeyStore* keyring = nullptr;
};

TEST_F(FallbackKeyStoreTest, KeyringThatAnswersKeepsTheKey) {
    FallbackKeyStore store = MakeStore();
    SecretKey key = store.GetOrCreateKey("k").value();
    EXPECT_TRUE(keyring->keys.at("k") == key);
    EXPECT_FALSE(fs::exists(keyDir + "/k.key"));
    EXPECT_TRUE(store.GetOrCreateKey("k").value() == key);
    EXPECT_TRUE(*store.FindKey("k").value() == key);
}

TEST_F(FallbackKeyStoreTest, KeyringThatIsAwayOrLockedFallsBackToTheKeyFile) {
    // Each pass uses its own name, "k1" when away and "k0" when locked. The key directory outlives
    // the store, so with a shared name the second pass would find the first pass's file and prove
    // nothing.
    for (bool away : {true, false}) {
        FallbackKeyStore store = MakeStore();
        keyring->findFails = away;    // no bus at all
        keyring->createFails = true;  // or a locked keyring that cannot prompt
        SecretKey key = store.GetOrCreateKey("k" + std::to_string(away)).value();
        EXPECT_TRUE(KeyFileStore(keyDir).FindKey("k" + std::to_string(away)).value() == key);
        EXPECT_TRUE(store.GetOrCreateKey("k" + std::to_string(away)).value() == key);
        EXPECT_TRUE(*store.FindKey("k" + std::to_string(away)).value() == key);
        // The fallback key must not be copied into the keyring by any of the calls above.
        EXPECT_TRUE(keyring->keys.empty());
    }
}

TEST_F(FallbackKeyStoreTest, RemovingForgetsTheKeyInBothStoresEvenWithTheKeyringAway) {
    for (bool away : {false, true}) {
        FallbackKeyStore store = MakeStore();
        keyring->keys["k"] = NewKey();
        // Both stores hold a different key under the same name, so removing from just one of them
        // would leave the other to be found.
        KeyFileStore(keyDir).GetOrCreateKey("k").value();
        keyring->findFails = away;
        EXPECT_TRUE(store.RemoveKey("k").ok()) << away;
        EXPECT_EQ(KeyFileStore(keyDir).FindKey("k").value(), std::nullopt) << away;
        // With the keyring away its entry survives, although RemoveKey reported success. That is
        // why the lookup through the store is checked only when the keyring was there.
        EXPECT_EQ(keyring->keys.empty(), !away) << "an absent keyring cannot be reached";
        keyring->findFails = false;
        if (!away) {
            EXPECT_EQ(store.FindKey("k").value(), std::nullopt);
        }
    }
}

TEST_F(FallbackKeyStoreTest, KeyFileOnceUsedKeepsWinningOverTheKeyring) {
    FallbackKeyStore store = MakeStore();
    keyring->createFails = true;
    SecretKey fileKey = store.GetOrCreateKey("k").value();
    // The keyring answers again, with an older key of the same name.
    keyring->createFails = false;
    keyring->keys["k"] = NewKey();
    // The two keys differ now. Preferring the keyring would leave everything sealed with the
    // file's key unreadable.
    EXPECT_TRUE(store.GetOrCreateKey("k").value() == fileKey);
    EXPECT_TRUE(*store.FindKey("k").value() == fileKey);
}

TEST_F(FallbackKeyStoreTest, DamagedKeyFileIsReportedWhenNothingElseHasTheKey) {
    FallbackKeyStore store = MakeStore();
    WriteRaw(keyDir + "/k.key", "short");
    // The keyring answers that it has no key, yet the result is the file's error and not nullopt.
    // Once the keyring holds the key, the same damaged file no longer matters.
    EXPECT_FALSE(store.FindKey("k").ok());
    keyring->keys["k"] = NewKey();
    EXPECT_TRUE(*store.FindKey("k").value() == keyring->keys.at("k"));
}

class SecretServiceKeyStoreTest : public StoreFixture {};

TEST_F(SecretServiceKeyStoreTest, WithoutASessionBusItFailsAndTheStandardStoreUsesAKeyFile) {
    // Points the bus address at a socket path that does not exist, so the outcome does not depend
    // on the session the tests run in.
    ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + dataDir + "/no-bus").c_str());
    SecretServiceKeyStore keyring("org.fieldsales.tests");
    EXPECT_FALSE(keyring.FindKey("k").ok());
    EXPECT_FALSE(keyring.GetOrCreateKey("k").ok());

    auto standard = platform::MakeDeviceKeyStore("org.fieldsales.tests", keyDir);
    auto key = standard->GetOrCreateKey("k");
    ASSERT_TRUE(key.ok()) << key.error();
    EXPECT_TRUE(*KeyFileStore(keyDir).FindKey("k").value() == key.value());
}

TEST_F(SecretServiceKeyStoreTest, UnlockedKeyringKeepsTheKeyAcrossStoreObjects) {
    if (SessionMode() != "unlocked") {
        EXPECT_SESSION_PASSES(KeyringState::Unlocked, dataDir);
        return;
    }
    SecretServiceKeyStore keyring("org.fieldsales.tests");
    auto none = keyring.FindKey("k");
    ASSERT_TRUE(none.ok()) << none.error();
    EXPECT_EQ(none.value(), std::nullopt);
    auto created = keyring.GetOrCreateKey("k");
    ASSERT_TRUE(created.ok()) << created.error();

    auto found = SecretServiceKeyStore("org.fieldsales.tests").FindKey("k");
    ASSERT_TRUE(found.ok() && found.value()) << (found.ok() ? "not found" : found.error());
    EXPECT_TRUE(*found.value() == created.value());
    // The application name is part of the lookup, so another application asking for "k" finds
    // nothing.
    EXPECT_EQ(SecretServiceKeyStore("org.other.application").FindKey("k").value(), std::nullopt);

    auto standard = platform::MakeDeviceKeyStore("org.fieldsales.tests", keyDir);
    EXPECT_TRUE(standard->GetOrCreateKey("k").value() == created.value());
    EXPECT_FALSE(fs::exists(keyDir)) << "no key file while the keyring answers";

    // The whole way through the account: sealed with the keyring's key, so it opens after a restart.
    korvane::main::Account::SetKeyStore(nullptr);
    korvane::main::Account::SetPassword("r4hasia");
    Restart();
    korvane::main::Account::SetKeyStore(nullptr);
    EXPECT_EQ(korvane::main::Account::Password(), "r4hasia");
    // Still no key directory, so the password was not sealed with a key from a file.
    EXPECT_FALSE(fs::exists(keyDir));

    ASSERT_TRUE(keyring.RemoveKey("k").ok());
    EXPECT_EQ(SecretServiceKeyStore("org.fieldsales.tests").FindKey("k").value(), std::nullopt);
    EXPECT_TRUE(keyring.RemoveKey("k").ok()) << "removing nothing is no error";
}

TEST_F(SecretServiceKeyStoreTest, LockedKeyringThatCannotPromptFallsBackToTheKeyFile) {
    if (SessionMode() != "locked") {
        EXPECT_SESSION_PASSES(KeyringState::Locked, dataDir);
        return;
    }
    SecretServiceKeyStore keyring("org.fieldsales.tests");
    // The rest needs a keyring that refuses to store; where this one accepts, there is no fallback
    // to watch.
    if (keyring.GetOrCreateKey("k").ok()) GTEST_SKIP() << "this keyring stores keys without being unlocked";

    auto standard = platform::MakeDeviceKeyStore("org.fieldsales.tests", keyDir);
    auto key = standard->GetOrCreateKey("k");
    ASSERT_TRUE(key.ok()) << key.error();
    EXPECT_TRUE(*KeyFileStore(keyDir).FindKey("k").value() == key.value());
    // Looking up through the combined store must reach the key file as well, not just creating.
    EXPECT_TRUE(*standard->FindKey("k").value() == key.value());
}

}  // namespace
}  // namespace account_test
