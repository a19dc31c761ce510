/*
 * Turns the credential file into the one Basic token that requests are compared with. LoadOrCreate
 * writes a random credential when the file is absent and then reads the file in either case, so a
 * new and an existing credential pass the same trimming and colon check. The constructor encodes
 * the text once, and Accepts compares encoded forms without decoding what the request sent.
 */
#include "ApiCredential.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <filesystem>

#include "PrivateFile.h"

namespace backend {

namespace {

std::string Base64(std::string_view bytes) {
    // Base64 gives 4 characters for each started group of 3 bytes, and EVP_EncodeBlock also writes
    // a closing NUL, hence the + 1: 20 bytes need 4 * 7 + 1 = 29. The returned length leaves the
    // NUL out, so the resize drops it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

ApiCredential::ApiCredential(const std::string& credential) : expectedToken_(Base64(credential)) {}

engine::Result<ApiCredential> ApiCredential::LoadOrCreate(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        unsigned char secret[18];
        if (RAND_bytes(secret, sizeof secret) != 1)
            return engine::Error{"cannot generate the API credential"};
        std::string password;
        static constexpr char kHex[] = "0123456789abcdef";
        for (unsigned char b : secret) {
            password += kHex[b >> 4];
            password += kHex[b & 15];
        }
        if (auto written = PrivateFile::Write(path, "fieldsales-client:" + password + "\n"); !written)
            return engine::Error{written.error()};
    }
    auto text = PrivateFile::Read(path);
    if (!text) return engine::Error{text.error()};
    std::string credential = Trimmed(text.value());
    if (credential.find(':') == std::string::npos)
        return engine::Error{"the API credential in " + path + " is not of the form user:password"};
    return ApiCredential(credential);
}

bool ApiCredential::Accepts(std::string_view authorization) const {
    size_t space = authorization.find(' ');
    if (space == std::string_view::npos) return false;
    std::string scheme(authorization.substr(0, space));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "basic") return false;
    std::string_view token = authorization.substr(space + 1);
    while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    // The sizes are compared first because CRYPTO_memcmp reads token.size() bytes from both
    // buffers. Its running time does not depend on where they differ.
    return token.size() == expectedToken_.size() &&
           CRYPTO_memcmp(token.data(), expectedToken_.data(), token.size()) == 0;
}

}  // namespace backend
