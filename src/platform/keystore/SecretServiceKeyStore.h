#pragma once
// Keys in the desktop keyring through libsecret, as items of this application's schema, the key as Base64
// text. Every call is a synchronous D-Bus round trip of about a millisecond. It fails fast without a session
// bus or with a locked keyring and no way to prompt; with a locked keyring on a desktop, storing may wait for
// the user to answer the unlock prompt.

#include <string>

#include "platform/keystore/KeyStore.h"

namespace platform {

class SecretServiceKeyStore final : public KeyStore {
public:
    // `application` tells this application's keys apart from others' (the package identifier).
    explicit SecretServiceKeyStore(std::string application);

    engine::Result<std::optional<SecretKey>> FindKey(std::string_view name) override;
    engine::Result<SecretKey> GetOrCreateKey(std::string_view name) override;
    engine::Result<void> RemoveKey(std::string_view name) override;
    std::string_view Kind() const override { return "Secret Service"; }

private:
    struct Lookup {
        std::optional<SecretKey> key;
        std::string damage;  // set when an item exists but holds no usable key
    };
    engine::Result<Lookup> LookUp(const std::string& name);
    engine::Result<void> Store(const std::string& name, const SecretKey& key);

    std::string application_;
};

}  // namespace platform
