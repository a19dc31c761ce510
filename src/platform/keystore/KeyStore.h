#pragma once
// The platform key store: 256-bit keys kept by name for this application, away from the values they protect,
// so that a copy of the local store alone does not reveal a protected value. Three implementations:
// SecretServiceKeyStore (the desktop keyring over D-Bus), KeyFileStore (a file only the user can read) and
// FallbackKeyStore: the keyring when it answers, else the key file. MakeDeviceKeyStore picks the device's
// store; each platform has its own file for it.
// SecretBox seals and opens values with a key from here. Key material never goes to the log.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "platform/keystore/SecretKey.h"

namespace platform {

class KeyStore {
public:
    virtual ~KeyStore() = default;

    // The key stored under `name`, or nothing when none is stored. An error means the store could not answer.
    virtual engine::Result<std::optional<SecretKey>> FindKey(std::string_view name) = 0;
    // The key stored under `name`; a new random key is stored first when there is none.
    virtual engine::Result<SecretKey> GetOrCreateKey(std::string_view name) = 0;
    // Forgets the key stored under `name`; nothing stored is no error. A store that cannot forget says so.
    virtual engine::Result<void> RemoveKey(std::string_view) {
        return engine::Error{"this key store cannot remove keys"};
    }
    // What the store is, for log lines.
    virtual std::string_view Kind() const = 0;
};

// The store keys of `application` live in on this device; `keyDirectory` is where it may keep key files.
std::unique_ptr<KeyStore> MakeDeviceKeyStore(std::string application, std::string keyDirectory);

}  // namespace platform
