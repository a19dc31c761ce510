#pragma once
// Authenticated encryption of a small text (AES-256-GCM), as text that can be stored anywhere:
// "v1:" + Base64(nonce | ciphertext | tag), with a fresh random 96-bit nonce for every seal. `context` is
// authenticated but not stored, so a box only opens for the purpose it was sealed for.

#include <string>
#include <string_view>

#include "engine/Result.h"
#include "platform/keystore/SecretKey.h"

namespace platform {

class SecretBox {
public:
    static engine::Result<std::string> Seal(const SecretKey& key, std::string_view plainText,
                                            std::string_view context = {});
    // Fails on a damaged or tampered box, a wrong key or a wrong context; never yields a partial text.
    static engine::Result<std::string> Open(const SecretKey& key, std::string_view box,
                                            std::string_view context = {});
};

}  // namespace platform
