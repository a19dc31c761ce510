/*
 * Keeps the service key in a file, creating it on first use, and compares offered keys with it. A
 * new key is written and then read back, so generated and existing keys pass through the same
 * trimming and character check.
 */
#include "RegionalKey.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "PrivateFile.h"

namespace backend {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

engine::Result<std::string> Generate() {
    std::string key;
    while (key.size() < RegionalKey::kLength) {
        unsigned char bytes[64];
        if (RAND_bytes(bytes, sizeof bytes) != 1) return engine::Error{"cannot generate the regional key"};
        // Bytes past the last whole multiple of the alphabet are dropped, so every character is as likely.
        for (unsigned char b : bytes)
            if (b < 248 && key.size() < RegionalKey::kLength) key += kAlphabet[b % kAlphabet.size()];
    }
    return key;
}

}  // namespace

engine::Result<RegionalKey> RegionalKey::LoadOrCreate(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        auto key = Generate();
        if (!key) return engine::Error{key.error()};
        if (auto written = PrivateFile::Write(path, key.value() + "\n"); !written)
            return engine::Error{written.error()};
    }
    auto text = PrivateFile::Read(path);
    if (!text) return engine::Error{text.error()};
    std::string key = text.value();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    // The unsigned char parameter matters: isalnum is undefined for negative values other than
    // EOF.
    bool alphanumeric = std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); });
    if (key.empty() || !alphanumeric)
        return engine::Error{"the regional key in " + path + " must be letters and digits only"};
    return RegionalKey(key);
}

// Lengths must match first, because the comparison reads key_.size() bytes from both sides.
bool RegionalKey::Accepts(std::string_view given) const {
    return given.size() == key_.size() && CRYPTO_memcmp(given.data(), key_.data(), key_.size()) == 0;
}

}  // namespace backend
