// Linux: the keyring, which a headless machine may not answer, backed by key files.
#include "platform/keystore/FallbackKeyStore.h"
#include "platform/keystore/KeyFileStore.h"
#include "platform/keystore/SecretServiceKeyStore.h"

namespace platform {

std::unique_ptr<KeyStore> MakeDeviceKeyStore(std::string application, std::string keyDirectory) {
    return std::make_unique<FallbackKeyStore>(std::make_unique<SecretServiceKeyStore>(std::move(application)),
                                              std::make_unique<KeyFileStore>(std::move(keyDirectory)));
}

}  // namespace platform
