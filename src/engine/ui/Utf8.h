#pragma once
// UTF-8 stepping for text editing and layout: positions are byte offsets that always sit on a code point
// boundary; counts are in code points, which is what a caret or a character limit counts.

#include <cstddef>
#include <string_view>

namespace engine::ui::utf8 {

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the code point starting at `pos` (1 for a stray continuation byte, so bad input advances).
inline size_t SequenceLength(std::string_view s, size_t pos) {
    if (pos >= s.size()) return 0;
    size_t end = pos + 1;
    while (end < s.size() && IsContinuation(static_cast<unsigned char>(s[end]))) ++end;
    return end - pos;
}

inline size_t Next(std::string_view s, size_t pos) {
    return pos >= s.size() ? s.size() : pos + SequenceLength(s, pos);
}

inline size_t Previous(std::string_view s, size_t pos) {
    if (pos == 0) return 0;
    if (pos > s.size()) pos = s.size();
    --pos;
    while (pos > 0 && IsContinuation(static_cast<unsigned char>(s[pos]))) --pos;
    return pos;
}

inline size_t CodePointCount(std::string_view s) {
    size_t count = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++count;
    return count;
}

// Byte offset of the `index`-th code point (the end when there are fewer).
inline size_t OffsetOf(std::string_view s, size_t index) {
    size_t pos = 0;
    while (index > 0 && pos < s.size()) {
        pos = Next(s, pos);
        --index;
    }
    return pos;
}

}  // namespace engine::ui::utf8
