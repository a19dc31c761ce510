#pragma once
// The small rich-text markup that labels use: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (the value may
// be quoted), </color>, <b>, </b>, and <i>, </i> (accepted, drawn upright: there is no italic face). Tags
// nest; a tag left open runs to the end. Anything that is not one of these tags, such as an unknown tag, a
// bad colour or a closing tag with nothing open, is shown as plain text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

struct TextSpan {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour
    bool bold = false;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

class RichText {
public:
    // Splits `text` into spans of one look; without `richText` the whole text is one plain span.
    static std::vector<TextSpan> Parse(std::string_view text, bool richText);
    // "#RRGGBB", "#RRGGBBAA" or a colour name ("black", "red", ...), optionally in quotes.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine::ui
