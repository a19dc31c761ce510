#pragma once
// The key store the application uses: a preferred store (the desktop keyring) with a fallback (the key file)
// for when the preferred one cannot keep a key: no session bus, a locked keyring, no prompt.
//
// NOTE: a key that already lives in the fallback is looked up there first. Once a key had to go to the
// fallback, everything sealed afterwards used that key, so it must keep winning even when the preferred
// store answers again later (with an older key of the same name, from before it failed).

#include <memory>
#include <string>

#include "platform/keystore/KeyStore.h"

namespace platform {

class FallbackKeyStore final : public KeyStore {
public:
    FallbackKeyStore(std::unique_ptr<KeyStore> preferred, std::unique_ptr<KeyStore> fallback);

    engine::Result<std::optional<SecretKey>> FindKey(std::string_view name) override;
    engine::Result<SecretKey> GetOrCreateKey(std::string_view name) override;
    engine::Result<void> RemoveKey(std::string_view name) override;
    std::string_view Kind() const override { return "key store"; }

private:
    std::unique_ptr<KeyStore> preferred_;
    std::unique_ptr<KeyStore> fallback_;
};

}  // namespace platform
