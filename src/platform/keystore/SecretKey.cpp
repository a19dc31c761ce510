/*
 * Builds 32-byte keys from given bytes or from OpenSSL's random generator, compares them in
 * constant time and wipes them on destruction. A wrong length or a failing generator gives an
 * error, not a partly filled key.
 */
#include "platform/keystore/SecretKey.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>

#include <cstring>

namespace platform {

engine::Result<SecretKey> SecretKey::FromBytes(std::string_view bytes) {
    if (bytes.size() != kSize)
        return engine::Error{"a key has " + std::to_string(kSize) + " bytes, not " +
                             std::to_string(bytes.size())};
    SecretKey key;
    std::memcpy(key.bytes_.data(), bytes.data(), kSize);
    return key;
}

engine::Result<SecretKey> SecretKey::Random() {
    SecretKey key;
    if (RAND_bytes(key.bytes_.data(), static_cast<int>(kSize)) != 1) {
        char reason[256];
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        return engine::Error{std::string("no random bytes for a key: ") + reason};
    }
    return key;
}

// A plain memset on memory about to die may be removed as a dead store; OPENSSL_cleanse is not.
SecretKey::~SecretKey() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

bool operator==(const SecretKey& a, const SecretKey& b) {
    return CRYPTO_memcmp(a.bytes_.data(), b.bytes_.data(), SecretKey::kSize) == 0;
}

}  // namespace platform
