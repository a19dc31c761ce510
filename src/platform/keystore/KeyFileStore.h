#pragma once
// Keys as files in one directory that only the user can enter (0700), one file per key name holding the raw
// key bytes, readable by the user only (0600). Meant for a directory outside the local store, so that wiping
// or copying the store does not touch the keys.

#include <string>

#include "platform/keystore/KeyStore.h"

namespace platform {

class KeyFileStore final : public KeyStore {
public:
    explicit KeyFileStore(std::string directory);

    engine::Result<std::optional<SecretKey>> FindKey(std::string_view name) override;
    engine::Result<SecretKey> GetOrCreateKey(std::string_view name) override;
    engine::Result<void> RemoveKey(std::string_view name) override;
    std::string_view Kind() const override { return "key file"; }

    // Names are limited to letters, digits, ".", "_" and "-" (not starting with "."), so a name is always one
    // plain file inside the directory.
    engine::Result<std::string> PathFor(std::string_view name) const;

private:
    enum class Found { Yes, No, Damaged };
    struct ReadOutcome {
        Found found = Found::No;
        SecretKey key;
        std::string problem;
    };

    engine::Result<ReadOutcome> ReadKeyFile(const std::string& path) const;
    engine::Result<void> PrepareDirectory() const;
    // Stores `key` at `path` unless another writer got there first; returns the key that ends up stored.
    engine::Result<SecretKey> StoreNew(const std::string& path, const SecretKey& key) const;

    std::string directory_;
};

}  // namespace platform
