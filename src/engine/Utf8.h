#pragma once
// The one UTF-8 walker: decoding, validity, and stepping for text editing and layout. Positions are byte
// offsets that sit on a code point boundary; counts are in code points, which is what a caret or a character
// limit counts.
//
// An ill-formed sequence reads as one U+FFFD per maximal subpart (the longest start of a well-formed
// sequence, or one byte), as Unicode recommends: a sequence cut short is one replacement, and a stray byte,
// an overlong form or a surrogate is one replacement per byte.

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;  // kReplacement when not `valid`
    size_t length;       // bytes read, at least 1
    bool valid;
};

// The code point starting at `pos` (which must be inside `s`).
constexpr Decoded Decode(std::string_view s, size_t pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) return {lead, 1, true};
    // The allowed range of the second byte depends on the lead (no overlongs, surrogates or values past
    // U+10FFFF); every later byte is 80..BF.
    size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {kReplacement, 1, false};
    }
    char32_t codePoint = lead & (0x3Fu >> extra);
    for (size_t i = 1; i <= extra; ++i) {
        if (pos + i >= s.size()) return {kReplacement, i, false};
        const auto byte = static_cast<unsigned char>(s[pos + i]);
        if (byte < low || byte > high) return {kReplacement, i, false};
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, extra + 1, true};
}

constexpr bool IsValid(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        const Decoded decoded = Decode(s, pos);
        if (!decoded.valid) return false;
        pos += decoded.length;
    }
    return true;
}

constexpr size_t Next(std::string_view s, size_t pos) {
    return pos >= s.size() ? s.size() : pos + Decode(s, pos).length;
}

// The start of the code point that ends at `pos`, so that Next(s, Previous(s, pos)) == pos.
constexpr size_t Previous(std::string_view s, size_t pos) {
    if (pos == 0) return 0;
    if (pos > s.size()) pos = s.size();
    size_t start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    return Decode(s, start).length == pos - start ? start : pos - 1;
}

constexpr size_t CodePointCount(std::string_view s) {
    size_t count = 0;
    for (size_t pos = 0; pos < s.size(); pos = Next(s, pos)) ++count;
    return count;
}

// Byte offset of the `index`-th code point (the end when there are fewer).
constexpr size_t OffsetOf(std::string_view s, size_t index) {
    size_t pos = 0;
    while (index > 0 && pos < s.size()) {
        pos = Next(s, pos);
        --index;
    }
    return pos;
}

}  // namespace engine::utf8
