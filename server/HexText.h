#pragma once
// Bytes as lower-case hexadecimal text, the form stored hashes and salts take.

#include <string>
#include <string_view>

namespace backend {

inline std::string HexText(std::basic_string_view<unsigned char> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace backend
