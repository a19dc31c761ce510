#pragma once
// Breaks a label's text into lines of runs (one look each) with the installed FontMetrics, in the label's
// local units: x from the left of its rectangle, baselines measured down from its top. Text measures its
// wanted size with this and the draw list draws exactly these runs, so what layout reserves is what shows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/FontMetrics.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops the lines that do not fit the rectangle's height.
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct TextRun {
    std::string utf8;
    std::optional<Color> color;  // none: the label's colour
    FontStyle style = FontStyle::Normal;
    float x = 0;  // from the line's start
    float width = 0;
    size_t firstChar = 0;  // index of its first shown code point in the whole text
    size_t charCount = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0;         // start of the line from the rectangle's left edge (alignment applied)
    float baseline = 0;  // down from the rectangle's top edge
    float width = 0;
    size_t firstChar = 0;
    size_t charCount = 0;  // shown code points, not counting a space the line was broken at
};

struct TextSize {
    float width = 0;
    float height = 0;
};

struct TextLayoutResult {
    int fontSize = 0;  // the size used (best fit may pick a smaller one)
    float lineHeight = 0;
    float ascent = 0;
    float width = 0;          // widest line
    float height = 0;         // all lines, before truncation
    bool brokeWords = false;  // some word was wider than the rectangle and was split
    std::vector<TextLine> lines;
};

class TextLayout {
public:
    // Lays `text` out in a rectangle of `size`, with best fit when the settings ask for it.
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings, Vector2 size);
    // One size, no best fit, no truncation: what the label's wanted size is measured with.
    static TextLayoutResult Measure(std::string_view text, const TextSettings& settings, int fontSize,
                                    float maxWidth);
    // The width and height of Measure, remembered per text, look, size and width across all labels (rows of
    // one template repeat their texts, and a list built again measures the same texts again). Forgotten
    // when the font metrics change.
    static TextSize MeasureSize(std::string_view text, const TextSettings& settings, int fontSize,
                                float maxWidth);

    // Where a caret before shown code point `index` stands: top of the line, in rectangle-local
    // coordinates from the top-left (x right, y down).
    static Vector2 CaretPosition(const TextLayoutResult& layout, const TextSettings& settings, Vector2 size,
                                 size_t index);
    // The caret index nearest a point given as for CaretPosition.
    static size_t CaretIndexAt(const TextLayoutResult& layout, Vector2 point);
};

}  // namespace engine::ui
