/*
 * Encrypts a text into one buffer of nonce, ciphertext and tag and writes it as prefixed Base64;
 * Open takes the same steps backwards. Both methods work from the same prefix and size constants,
 * so changing one of these makes boxes already stored unreadable. Nothing is kept between calls.
 */
#include "platform/keystore/SecretBox.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

#include "platform/keystore/Base64.h"

namespace platform {
namespace {

constexpr std::string_view kPrefix = "v1:";
// This is the nonce length OpenSSL assumes for GCM; any other would have to be set on the context
// first.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The context is freed on every return path. It is null when allocation fails, which the "ctx &&"
// in both callers catches.
CipherContext NewContext() { return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free}; }

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// OpenSSL takes lengths as int, so anything longer must be refused before the casts.
bool FitsInt(size_t n) { return n <= static_cast<size_t>(std::numeric_limits<int>::max() - kTagSize); }

}  // namespace

engine::Result<std::string> SecretBox::Seal(const SecretKey& key, std::string_view plainText,
                                            std::string_view context) {
    if (!FitsInt(plainText.size()) || !FitsInt(context.size())) return engine::Error{"too long to seal"};
    // A 5-byte text needs 12 + 5 + 16 = 33 bytes, which become 44 Base64 characters, 47 with the
    // prefix. The pointers below stay valid because the string is not resized.
    std::string sealed(kNonceSize + plainText.size() + kTagSize, '\0');
    unsigned char* nonce = Bytes(sealed);
    unsigned char* cipher = nonce + kNonceSize;
    unsigned char* tag = cipher + plainText.size();
    // Using a nonce twice with one key breaks GCM, so sealing stops when no random one can be had.
    if (RAND_bytes(nonce, kNonceSize) != 1) return engine::Error{"no random bytes for a nonce"};

    auto ctx = NewContext();
    int n = 0;
    // The order matters: the context goes in first, with a null output as it is only
    // authenticated, then the text, and the tag exists only after the final step.
    bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, Bytes(context), static_cast<int>(context.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), cipher, &n, Bytes(plainText), static_cast<int>(plainText.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), cipher + n, &n) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
    if (!ok) return engine::Error{"encryption failed"};
    return std::string(kPrefix) + EncodeBase64(sealed);
}

engine::Result<std::string> SecretBox::Open(const SecretKey& key, std::string_view box,
                                            std::string_view context) {
    if (box.substr(0, kPrefix.size()) != kPrefix) return engine::Error{"not a sealed box"};
    auto decoded = DecodeBase64(box.substr(kPrefix.size()));
    if (!decoded) return engine::Error{"damaged box: " + decoded.error()};
    std::string& sealed = decoded.value();
    // Must precede the subtraction below, which would wrap around. Exactly 28 bytes is valid: a
    // sealed empty text.
    if (sealed.size() < static_cast<size_t>(kNonceSize + kTagSize))
        return engine::Error{"damaged box: too short"};
    if (!FitsInt(sealed.size()) || !FitsInt(context.size())) return engine::Error{"too long to open"};
    const size_t cipherSize = sealed.size() - kNonceSize - kTagSize;
    unsigned char* nonce = Bytes(sealed);
    unsigned char* cipher = nonce + kNonceSize;
    unsigned char* tag = cipher + cipherSize;

    std::string plain(cipherSize, '\0');
    auto ctx = NewContext();
    int n = 0;
    // The final step compares the tag, so the tag has to be set before it; until then the
    // decrypted bytes prove nothing.
    bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, Bytes(context), static_cast<int>(context.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), Bytes(plain), &n, cipher, static_cast<int>(cipherSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + n, &n) == 1;
    if (!ok) {
        // Whatever was decrypted before the tag check failed is unauthenticated and must not be seen.
        OPENSSL_cleanse(plain.data(), plain.size());
        // One message serves all causes, since a failed tag does not tell a wrong key from a wrong
        // context or changed bytes.
        return engine::Error{"the box does not open with this key (tampered, or sealed with another key)"};
    }
    return plain;
}

}  // namespace platform
