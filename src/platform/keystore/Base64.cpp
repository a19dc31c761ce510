#include "platform/keystore/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace platform {
namespace {

// The EVP block functions take an int length, so long inputs go through in pieces of whole groups.
constexpr size_t kEncodeChunk = 3 << 20;  // bytes, a multiple of 3
constexpr size_t kDecodeChunk = 4 << 20;  // characters, a multiple of 4

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    for (size_t at = 0; at < bytes.size(); at += kEncodeChunk) {
        size_t n = std::min(kEncodeChunk, bytes.size() - at);
        to += EVP_EncodeBlock(to, reinterpret_cast<const unsigned char*>(bytes.data() + at),
                              static_cast<int>(n));
    }
    return out;
}

engine::Result<std::string> DecodeBase64(std::string_view text) {
    std::string compact;
    if (std::any_of(text.begin(), text.end(), IsSpace)) {
        compact.reserve(text.size());
        for (char c : text)
            if (!IsSpace(c)) compact.push_back(c);
        text = compact;
    }
    if (text.size() % 4 != 0) return engine::Error{"length is not a multiple of 4"};
    if (text.empty()) return std::string();

    // EVP_DecodeBlock neither rejects misplaced padding nor says how much padding it saw, so the shape is
    // checked here and the padding bytes are cut off its output.
    size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Digit(text[i]))
            return engine::Error{"not a Base64 character at offset " + std::to_string(i)};

    std::string out(text.size() / 4 * 3, '\0');
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    for (size_t at = 0; at < text.size(); at += kDecodeChunk) {
        size_t n = std::min(kDecodeChunk, text.size() - at);
        int written = EVP_DecodeBlock(to, reinterpret_cast<const unsigned char*>(text.data() + at),
                                      static_cast<int>(n));
        if (written < 0) return engine::Error{"not Base64"};
        to += written;
    }
    out.resize(out.size() - padding);
    return out;
}

}  // namespace platform
