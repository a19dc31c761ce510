/*
 * Checks UTF-8 decoding and stepping on valid and broken bytes. Walk decodes a whole string into
 * pairs of code point and length, which a table compares with the expected result. The stepping
 * test then requires that going backwards visits exactly the positions that going forwards did,
 * and the last test covers turning a code point count into a byte offset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace {

using engine::utf8::Decode;
using engine::utf8::kReplacement;

struct Step {
    char32_t codePoint;
    size_t length;
    friend bool operator==(const Step&, const Step&) = default;
};

std::vector<Step> Walk(std::string_view s) {
    std::vector<Step> steps;
    // Relies on Decode consuming at least one byte even for bad input; a length of 0 would loop
    // here forever.
    for (size_t pos = 0; pos < s.size();) {
        const auto decoded = Decode(s, pos);
        steps.push_back({decoded.codePoint, decoded.length});
        pos += decoded.length;
    }
    return steps;
}

// In E2 82 z the first two bytes could begin a three-byte character, so together they give one
// replacement of length 2. In E0 80 AF the 80 may not follow E0, so each byte is replaced on its
// own.
TEST(Utf8, DecodesEachCodePointAndReplacesEachMaximalSubpart) {
    constexpr char32_t R = kReplacement;
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Step> steps;
        // Defaults to false, so only the rows with well-formed bytes spell it out.
        bool valid = false;
    } cases[] = {
        {"ascii", "a\x7f", {{'a', 1}, {0x7F, 1}}, true},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {{0xE9, 2}, {0x20AC, 3}, {0x1F600, 4}},
         true},
        {"the last code point", "\xF4\x8F\xBF\xBF", {{0x10FFFF, 4}}, true},
        {"the replacement character itself", "\xEF\xBF\xBD", {{R, 3}}, true},
        {"a sequence cut short is one replacement", "\xE2\x82z", {{R, 2}, {'z', 1}}},
        {"cut at the end", "\xF0\x9F\x98", {{R, 3}}},
        {"a lead alone", "\xC3", {{R, 1}}},
        {"a stray continuation byte", "\x80\xBF", {{R, 1}, {R, 1}}},
        {"an overlong two-byte form", "\xC0\xAF", {{R, 1}, {R, 1}}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {{R, 1}, {R, 1}, {R, 1}}},
        {"a surrogate", "\xED\xA0\x80", {{R, 1}, {R, 1}, {R, 1}}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"bytes that never start a sequence", "\xF5\xFF", {{R, 1}, {R, 1}}},
        {"a code point after a broken one", "\xE2\xC3\xA9", {{R, 1}, {0xE9, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.bytes), c.steps);
        // Needed beside the steps: a genuine U+FFFD and a four-byte sequence cut after three bytes
        // both decode to the replacement with length 3, and only the first is valid.
        EXPECT_EQ(engine::utf8::IsValid(c.bytes), c.valid);
        // A replacement counts as one code point, whatever number of bytes it covers.
        EXPECT_EQ(engine::utf8::CodePointCount(c.bytes), c.steps.size());
    }
}

// Editing steps back over exactly what a forward step went over, on any bytes.
TEST(Utf8, PreviousRetracesNextOnValidAndBrokenText) {
    // Includes the empty text and runs of continuation bytes. In E2 82 AC 82 82 the way back must
    // take the two stray bytes one at a time and then the whole three-byte character.
    std::vector<std::string> texts = {"",
                                      "abc",
                                      "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                      "\x80\x80\x80\x80\x80",
                                      "\xE2\x82\xAC\x82\x82",
                                      "\xF0\x9F\x98\x80\x80",
                                      "\xC3\xA9\xE2\x82"};
    // A fixed seed gives the same 500 texts on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // Leads of each length plus continuation bytes on both sides of a limit: after E0 the second
    // byte must be A0 or higher, after ED 9F or lower.
    const char alphabet[] = {'a',    '\x80', '\x9F', '\xA0', '\xBF', '\xC3',
                             '\xE0', '\xE2', '\xED', '\xF0', '\xF4', '\xFF'};
    for (int i = 0; i < 500; ++i) {
        std::string text;
        for (int length = 0; length < 12; ++length) {
            // Unsigned arithmetic wraps by definition. The index is taken from the upper bits
            // because the low bits of such a generator repeat quickly.
            seed = seed * 1103515245 + 12345;
            text += alphabet[(seed >> 16) % sizeof alphabet];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // Both lists include the start and the end, so an empty text gives {0} in each.
        std::vector<size_t> forward{0};
        for (size_t pos = 0; pos < text.size();) forward.push_back(pos = engine::utf8::Next(text, pos));
        std::vector<size_t> backward{text.size()};
        // Positions come out from last to first and are inserted at the front, which leaves them
        // ascending like the forward list.
        for (size_t pos = text.size(); pos > 0;)
            backward.insert(backward.begin(), pos = engine::utf8::Previous(text, pos));
        ASSERT_EQ(backward, forward) << testing::PrintToString(text);
    }
}

TEST(Utf8, OffsetOfCountsCodePointsAndStopsAtTheEnd) {
    // Characters begin at 0, 1, 3 and 5: the letter, a two-byte character, a broken pair that
    // counts as one, and z. Asking for the ninth stops at the size, 6.
    const std::string text = "a\xC3\xA9\xE2\x82z";
    EXPECT_EQ(engine::utf8::OffsetOf(text, 0), 0u);
    EXPECT_EQ(engine::utf8::OffsetOf(text, 2), 3u);
    EXPECT_EQ(engine::utf8::OffsetOf(text, 3), 5u);
    EXPECT_EQ(engine::utf8::OffsetOf(text, 9), text.size());
    EXPECT_EQ(engine::utf8::Next(text, text.size()), text.size());
}

}  // namespace
