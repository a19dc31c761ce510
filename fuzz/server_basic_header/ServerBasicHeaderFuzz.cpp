// The Authorization header every API request must carry. The input is the credential ("user:password"),
// then after a NUL byte the header's value. Properties: the credential's own header is accepted with any
// case of the scheme and spaces around the token; a header that is accepted names the Basic scheme and
// carries a token that decodes to the credential, so no other header is let in.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ApiCredential.h"
#include "FuzzCheck.h"

namespace {

// A second Base64 encoder, written from the alphabet rather than taken from the back-end.
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

FUZZ_INPUT(input) {
    auto [credential, header] = fuzz::SplitAtNul(input);
    // The back-end loads no credential without a colon.
    if (credential.find(':') == std::string_view::npos) return;
    backend::ApiCredential api{std::string(credential)};

    std::string token = Base64(credential);
    FUZZ_CHECK(api.Accepts("Basic " + token));
    FUZZ_CHECK(api.Accepts("bAsIc   " + token + "  "));
    FUZZ_CHECK(!api.Accepts("Bearer " + token));
    FUZZ_CHECK(!api.Accepts(token));

    if (!api.Accepts(header)) return;
    size_t space = header.find(' ');
    FUZZ_CHECK(space != std::string_view::npos && Lower(header.substr(0, space)) == "basic");
    FUZZ_CHECK(Trimmed(header.substr(space + 1)) == token);
}
