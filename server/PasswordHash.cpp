/*
 * Makes and checks password hashes that carry their own parameters. Make draws a fresh salt,
 * derives the hash and joins scheme, iteration count, salt and hash with '$'. Verify splits such a
 * text, derives again with the stored salt and count, and compares the results.
 */
#include "PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "HexText.h"

namespace backend {

namespace {

// Used for new hashes only. Verify reads the count from the stored text, so raising this leaves
// older hashes valid.
constexpr int kIterations = 60000;
constexpr size_t kSaltBytes = 16;
// Verify demands exactly this length, so changing it makes every stored hash fail.
constexpr size_t kHashBytes = 32;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string Hex(const std::vector<unsigned char>& bytes) { return HexText({bytes.data(), bytes.size()}); }

// Reads two digits per byte: "4f" gives 79. An odd length is refused, and empty text gives no
// bytes and succeeds.
bool FromHex(std::string_view text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // from_chars stops quietly at the first bad character, so "4g" would read as 4 without the
        // check on `end`.
        if (error != std::errc{} || end != text.data() + i + 2) return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

// Returns an empty vector when OpenSSL fails; both callers must treat that as failure.
std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(hash.size()), hash.data()) != 1)
        hash.clear();
    return hash;
}

}  // namespace

std::string PasswordHash::Make(std::string_view password) {
    std::vector<unsigned char> salt(kSaltBytes);
    // Without random bytes the salt would stay all zeros and equal passwords would share a hash,
    // so this throws.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random bytes");
    auto hash = Derive(password, salt, kIterations);
    if (hash.empty()) throw std::runtime_error("password hashing failed");
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + Hex(salt) + "$" + Hex(hash);
}

bool PasswordHash::Verify(std::string_view password, std::string_view stored) {
    // Cuts the text up to the next '$' off `stored`. Once the text is used up, further parts come
    // out empty and fail the checks below.
    auto next = [&stored](std::string_view& part) {
        size_t dollar = stored.find('$');
        part = stored.substr(0, dollar);
        stored = dollar == std::string_view::npos ? std::string_view{} : stored.substr(dollar + 1);
    };
    std::string_view scheme, iterationsText, saltText, hashText;
    next(scheme);
    next(iterationsText);
    next(saltText);
    next(hashText);
    int iterations = 0;
    auto [end, error] =
        std::from_chars(iterationsText.data(), iterationsText.data() + iterationsText.size(), iterations);
    std::vector<unsigned char> salt, expected;
    if (scheme != kScheme || error != std::errc{} || iterations < 1 || !FromHex(saltText, salt) ||
        !FromHex(hashText, expected) || expected.size() != kHashBytes)
        return false;
    auto actual = Derive(password, salt, iterations);
    // The lengths are compared first because CRYPTO_memcmp reads the given size from both buffers,
    // and because a failed derivation is empty and must not match. Its running time does not
    // depend on where the bytes differ.
    return actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

}  // namespace backend
