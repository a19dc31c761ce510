#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// With the approximate metrics at size 20: every character 11 wide, lines 24 high, ascent 19.
constexpr int kSize = 20;

// Joins the runs of each line, so a test can compare the breaks without regard to colour or style.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines) {
        std::string s;
        for (const auto& run : line.runs) s += run.utf8;
        out.push_back(s);
    }
    return out;
}

TextSettings Settings(HorizontalWrapMode wrap = HorizontalWrapMode::Wrap) {
    TextSettings s;
    s.fontSize = kSize;
    s.horizontalOverflow = wrap;
    return s;
}

// At 11 per character, a width of 100 holds 9 characters and a width of 50 holds 4. A word that is
// too long is cut, and brokeWords reports it. Even at width 0 a line takes one character, so the
// layout still moves forward. A newline at the end opens one more, empty line, while empty text
// has no lines and no height.
TEST(TextLayoutTest, BreaksLinesAtSpacesNewlinesAndInsideOverlongWords) {
    struct Case {
        const char* text;
        float width;
        HorizontalWrapMode wrap;
        std::vector<std::string> lines;
        bool brokeWords;
    };
    const Case cases[] = {
        {"hello world", 200, HorizontalWrapMode::Wrap, {"hello world"}, false},
        {"hello world", 100, HorizontalWrapMode::Wrap, {"hello", "world"}, false},
        {"one two three", 90, HorizontalWrapMode::Wrap, {"one two", "three"}, false},
        {"a\nb", 200, HorizontalWrapMode::Wrap, {"a", "b"}, false},
        {"a\n\nb\n", 200, HorizontalWrapMode::Wrap, {"a", "", "b", ""}, false},
        {"a\r\nb", 200, HorizontalWrapMode::Wrap, {"a", "b"}, false},
        {"  indented", 200, HorizontalWrapMode::Wrap, {"  indented"}, false},
        {"abcdefghij", 50, HorizontalWrapMode::Wrap, {"abcd", "efgh", "ij"}, true},
        {"hi abcdefghij", 50, HorizontalWrapMode::Wrap, {"hi", "abcd", "efgh", "ij"}, true},
        {"hello world", 50, HorizontalWrapMode::Overflow, {"hello world"}, false},
        {"x", 0, HorizontalWrapMode::Wrap, {"x"}, true},
        {"", 100, HorizontalWrapMode::Wrap, {}, false},
    };
    for (const Case& c : cases) {
        auto r = TextLayout::Layout(c.text, Settings(c.wrap), {c.width, 1000});
        EXPECT_EQ(Lines(r), c.lines) << '"' << c.text << "\" in " << c.width;
        EXPECT_EQ(r.brokeWords, c.brokeWords) << c.text;
        // An empty line counts in full: "a", "", "b", "" is 4 * 24 = 96 high.
        EXPECT_FLOAT_EQ(r.height, 24.0f * static_cast<float>(c.lines.size())) << c.text;
    }
}

TEST(TextLayoutTest, LinesKeepTheCharacterIndicesOfTheText) {
    auto r = TextLayout::Layout("hello big world", Settings(), {100, 1000});
    ASSERT_EQ(Lines(r), (std::vector<std::string>{"hello big", "world"}));
    EXPECT_EQ(r.lines[0].firstChar, 0u);
    // "hello big" is 9 characters and 99 wide, just inside 100. The space is index 9, so the next
    // line starts at 10.
    EXPECT_EQ(r.lines[0].charCount, 9u);
    EXPECT_EQ(r.lines[1].firstChar, 10u) << "the space the line broke at belongs to neither line";
    EXPECT_FLOAT_EQ(r.lines[0].width, 9 * 11.0f);
    EXPECT_FLOAT_EQ(r.width, 9 * 11.0f);
}

TEST(TextLayoutTest, NineAlignmentsPlaceTheBlockInTheRectangle) {
    // "abc" is 33 wide in a 200 x 100 rectangle; one line of 24 with its baseline 19 below the line's top.
    struct Case {
        TextAnchor anchor;
        float x;
        float baseline;
    };
    // The free space is 200 - 33 = 167 across and 100 - 24 = 76 down. Centring takes half of each,
    // giving x 83.5 and a baseline of 38 + 19 = 57; the far side takes it whole, giving 167 and 76
    // + 19 = 95.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 19},        {TextAnchor::UpperCenter, 83.5f, 19},
        {TextAnchor::UpperRight, 167, 19},     {TextAnchor::MiddleLeft, 0, 57},
        {TextAnchor::MiddleCenter, 83.5f, 57}, {TextAnchor::MiddleRight, 167, 57},
        {TextAnchor::LowerLeft, 0, 95},        {TextAnchor::LowerCenter, 83.5f, 95},
        {TextAnchor::LowerRight, 167, 95},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.alignment = c.anchor;
        auto r = TextLayout::Layout("abc", s, {200, 100});
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_FLOAT_EQ(r.lines[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(r.lines[0].baseline, c.baseline) << static_cast<int>(c.anchor);
    }
    // Each line of a block is aligned on its own.
    TextSettings s = Settings();
    s.alignment = TextAnchor::LowerRight;
    auto r = TextLayout::Layout("ab\nabcd", s, {200, 100});
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, 200 - 22);
    EXPECT_FLOAT_EQ(r.lines[1].x, 200 - 44);
    // Two lines make a block of 48, which starts at 52 to end on the bottom edge. The block is
    // placed as a whole downwards, while x is worked out per line.
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 100 - 48 + 19);
    EXPECT_FLOAT_EQ(r.lines[1].baseline, 100 - 24 + 19);
}

// The size is chosen between the two limits, and the fontSize of 20 from Settings does not cap it:
// the first case reaches 40. A size fits when the wrapped lines stay within both width and height,
// and an exact fit counts, as with 3 * 24 = 72.
TEST(TextLayoutTest, BestFitPicksTheLargestWholeSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 rect;
        int min, max;
        int expected;
    };
    const Case cases[] = {
        {"hello", {120, 100}, 10, 40, 40},        // the maximum fits
        {"hello world", {110, 30}, 10, 40, 18},   // one line: 11 * 0.55 * 18 = 108.9; 19 would need two lines
        {"hello world", {120, 100}, 10, 40, 40},  // two lines of 48
        {"abcdefghij", {100, 100}, 10, 40, 18},   // a word is never split to reach a larger size
        {"abcdefghijklmnop", {20, 20}, 10, 40, 10},  // nothing fits: the minimum
        {"a\nb\nc", {100, 72}, 10, 40, 20},          // three lines of 24
    };
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.resizeTextForBestFit = true;
        s.resizeTextMinSize = c.min;
        s.resizeTextMaxSize = c.max;
        auto r = TextLayout::Layout(c.text, s, c.rect);
        // The result carries the size that was chosen.
        EXPECT_EQ(r.fontSize, c.expected) << c.text;
    }
}

TEST(TextLayoutTest, TruncateDropsLinesBelowTheRectangle) {
    TextSettings s = Settings();
    s.verticalOverflow = VerticalWrapMode::Truncate;
    // Two lines take 48 of the 50; the third would end at 72, so it is dropped whole.
    EXPECT_EQ(Lines(TextLayout::Layout("a\nb\nc", s, {100, 50})), (std::vector<std::string>{"a", "b"}));
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Lines(TextLayout::Layout("a\nb\nc", s, {100, 50})).size(), 3u);
}

// A span holds its text, an optional colour and a bold flag. No colour means that no tag set one.
// A recognised tag is removed from the text, even the italic one, which leaves no trace in the
// span. A tag that is unknown, malformed or closes nothing stays as plain characters, and an
// unclosed one lasts to the end.
TEST(TextLayoutTest, RichTextTagsBecomeSpansAndMalformedTagsStayText) {
    const Color red{1, 0, 0, 1};
    const Color black{0, 0, 0, 1};
    struct Case {
        const char* text;
        std::vector<TextSpan> spans;
    };
    const Case cases[] = {
        {"<color=#FF0000>red</color> plain", {{"red", red, false}, {" plain", std::nullopt, false}}},
        {"<color=#ff000080>half</color>", {{"half", Color::FromBytes(255, 0, 0, 128), false}}},
        {"<b>bold</b> not", {{"bold", std::nullopt, true}, {" not", std::nullopt, false}}},
        {"agree to <color=\"black\">User Agreement</color>",
         {{"agree to ", std::nullopt, false}, {"User Agreement", black, false}}},
        {"<color=#FF0000>a<b>b</b></color>c",
         {{"a", red, false}, {"b", red, true}, {"c", std::nullopt, false}}},
        {"<color=#FF0000>open to the end", {{"open to the end", red, false}}},
        {"<i>slanted</i>", {{"slanted", std::nullopt, false}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt, false}}},
        {"<color=#FF00>x", {{"<color=#FF00>x", std::nullopt, false}}},
        {"</b>stray", {{"</b>stray", std::nullopt, false}}},
        {"<size=40>big</size>", {{"<size=40>big</size>", std::nullopt, false}}},
        {"a < b > c", {{"a < b > c", std::nullopt, false}}},
        {"1 <<b>2</b>", {{"1 <", std::nullopt, false}, {"2", std::nullopt, true}}},
        {"<b", {{"<b", std::nullopt, false}}},
    };
    // The flag turns tag handling on; without it, as below, even well-formed tags are shown as
    // text.
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, true), c.spans) << c.text;
    EXPECT_EQ(RichText::Parse("<b>x</b>", false), (std::vector<TextSpan>{{"<b>x</b>", std::nullopt, false}}));
}

TEST(TextLayoutTest, RunsFollowTheLookOfTheirSpansAcrossLineBreaks) {
    auto r = TextLayout::Layout("<b>He</b>llo <color=#0000FF>blue sky</color>", Settings(), {120, 1000});
    // "Hello blue" is 10 characters and 110 wide, within 120; with " sky" it would be 154. The
    // tags take no width.
    ASSERT_EQ(Lines(r), (std::vector<std::string>{"Hello blue", "sky"}));
    const auto& first = r.lines[0].runs;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].utf8, "He");
    EXPECT_EQ(first[0].style, FontStyle::Bold);
    EXPECT_EQ(first[1].utf8, "llo ");
    // Two characters of 11 come before this run, so x is measured from the start of the line.
    EXPECT_FLOAT_EQ(first[1].x, 22);
    EXPECT_EQ(first[2].utf8, "blue");
    EXPECT_EQ(first[2].color, (Color{0, 0, 1, 1}));
    ASSERT_EQ(r.lines[1].runs.size(), 1u);
    EXPECT_EQ(r.lines[1].runs[0].color, (Color{0, 0, 1, 1})) << "the colour carries over the break";
    // "Hello blue" covers 0 to 9 and the space at the break is 10, so "sky" starts at 11.
    EXPECT_EQ(r.lines[1].runs[0].firstChar, 11u) << "indices count shown characters, not tags";
}

TEST(TextLayoutTest, CaretPositionsAndHitIndicesAgree) {
    TextSettings s = Settings();
    Vector2 rect{100, 1000};
    auto r = TextLayout::Layout("hello world", s, rect);  // "hello" / "world"
    struct Case {
        size_t index;
        Vector2 at;
    };
    // Index 5 is the space the line broke at, and its caret stands after "hello"; index 6 is
    // already the start of the second line. Index 11, one past the last character, is a valid
    // caret position too.
    const Case cases[] = {{0, {0, 0}}, {2, {22, 0}}, {5, {55, 0}}, {6, {0, 24}}, {11, {55, 24}}};
    for (const Case& c : cases) {
        Vector2 p = TextLayout::CaretPosition(r, s, rect, c.index);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.index;
        EXPECT_FLOAT_EQ(p.y, c.at.y) << c.index;
    }
    // The y picks the line and the x the place in it: 23 is just past the boundary at 22, and y 30
    // falls in the second line, 24 to 48. An x beyond the text gives the end of that line.
    EXPECT_EQ(TextLayout::CaretIndexAt(r, {23, 5}), 2u);
    EXPECT_EQ(TextLayout::CaretIndexAt(r, {4, 30}), 6u);
    EXPECT_EQ(TextLayout::CaretIndexAt(r, {500, 30}), 11u);

    s.alignment = TextAnchor::MiddleCenter;
    // Empty text has no line to take a position from. The caret still needs a place, found from
    // the settings and the rectangle as if one line of width 0 and height 24 were there.
    Vector2 empty = TextLayout::CaretPosition(TextLayout::Layout("", s, rect), s, rect, 0);
    EXPECT_FLOAT_EQ(empty.x, 50);
    EXPECT_FLOAT_EQ(empty.y, (1000 - 24) / 2.0f);
}

}  // namespace
