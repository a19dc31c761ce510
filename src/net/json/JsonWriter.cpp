#include "net/json/JsonWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Utf8.h"

namespace net::json::detail {
namespace {

// What each byte needs: 0 copy as is, 1 escape, 2 start of a UTF-8 sequence to check.
constexpr std::array<unsigned char, 256> kByteClass = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 1;
    table['"'] = 1;
    table['\\'] = 1;
    for (int c = 0x80; c < 0x100; ++c) table[c] = 2;
    return table;
}();

// True when any of the eight bytes is a control character, a quote, a backslash or not ASCII.
bool NeedsAttention(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto hasZero = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    return ((w - kOnes * 0x20) | hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '\\')) | w) & kHigh;
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(escaped, sizeof escaped);
        }
    }
}

// Most texts need no escape and go out in one piece. The last word of a text of eight bytes or more is read
// where it ends, overlapping bytes already seen, so no byte is handled alone.
bool IsPlain(std::string_view text) {
    const char* p = text.data();
    size_t size = text.size();
    if (size < 8) {
        for (size_t i = 0; i < size; ++i)
            if (kByteClass[static_cast<unsigned char>(p[i])] != 0) return false;
        return true;
    }
    std::uint64_t word;
    for (size_t at = 0; at + 8 < size; at += 8) {
        std::memcpy(&word, p + at, sizeof word);
        if (NeedsAttention(word)) return false;
    }
    std::memcpy(&word, p + size - 8, sizeof word);
    return !NeedsAttention(word);
}

void AppendEscaped(std::string& out, std::string_view text) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* p = begin;
    const auto* end = p + text.size();
    const auto* run = p;
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (!NeedsAttention(word)) {
                p += 8;
                continue;
            }
        }
        unsigned char kind = kByteClass[*p];
        if (kind == 0) {
            ++p;
            continue;
        }
        if (kind == 1) {
            out.append(reinterpret_cast<const char*>(run), p - run);
            AppendEscape(out, *p);
            run = ++p;
            continue;
        }
        const engine::utf8::Decoded decoded = engine::utf8::Decode(text, static_cast<size_t>(p - begin));
        if (!decoded.valid) {
            out.append(reinterpret_cast<const char*>(run), p - run);
            out += "\xEF\xBF\xBD";
            run = p + decoded.length;
        }
        p += decoded.length;
    }
    out.append(reinterpret_cast<const char*>(run), p - run);
}

}  // namespace

void AppendText(std::string& out, std::string_view text) {
    out += '"';
    if (IsPlain(text))
        out.append(text);
    else
        AppendEscaped(out, text);
    out += '"';
}

// JSON has no infinities or NaN; null reads back as the field's default.
void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace net::json::detail
