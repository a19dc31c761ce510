/*
 * Turns a string into positioned lines of runs. RichText yields spans, Tokenize groups their code
 * points into words, spaces and breaks, and Breaker fills lines from those tokens with the
 * advances FontMetrics gives. MeasureTokens then sets the baselines, and Layout adds best fit,
 * truncation and alignment. Pieces only view the spans' text, so the spans must live until the
 * lines are built. The caret functions measure a finished layout again and need the font metrics
 * it was made with.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/Utf8.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

// Slack for comparing widths and heights, so float rounding does not wrap or drop what fits
// exactly: 100.005 still fits in 100.
constexpr float kEpsilon = 0.01f;

struct Piece {
    std::string_view text;
    std::optional<Color> color;
    FontStyle style;
    size_t firstChar;
    size_t charCount;
};

enum class TokenKind { Word, Space, Newline };

struct Token {
    TokenKind kind;
    std::vector<Piece> pieces;
    size_t firstChar = 0;
};

// Takes one code point. A no-break space counts as Word and so offers no break, and text written
// without spaces is one long word.
TokenKind KindOf(std::string_view codePoint) {
    if (codePoint == "\n") return TokenKind::Newline;
    if (codePoint == " " || codePoint == "\t") return TokenKind::Space;
    return TokenKind::Word;
}

// Words, runs of spaces and line breaks, each made of pieces that keep their span's look.
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans, FontStyle baseStyle) {
    std::vector<Token> tokens;
    size_t index = 0;
    for (const TextSpan& span : spans) {
        FontStyle style = span.bold ? FontStyle::Bold : baseStyle;
        std::string_view s = span.text;
        for (size_t pos = 0; pos < s.size();) {
            size_t next = utf8::Next(s, pos);
            std::string_view cp = s.substr(pos, next - pos);
            if (cp == "\r") {  // "\r\n" is one break; a lone "\r" is not shown
                pos = next;
                ++index;
                continue;
            }
            TokenKind kind = KindOf(cp);
            // A token may run across spans, so a word that changes colour halfway is still wrapped
            // as one. Line breaks are never joined: two in a row must give an empty line.
            bool extend = kind != TokenKind::Newline && !tokens.empty() && tokens.back().kind == kind;
            if (!extend) tokens.push_back({kind, {}, index});
            auto& pieces = tokens.back().pieces;
            // A piece grows by lengthening its view, so the next code point must follow directly
            // in memory. After a skipped carriage return it does not, and a new piece starts.
            const char* end =
                pieces.empty() ? nullptr : pieces.back().text.data() + pieces.back().text.size();
            if (!pieces.empty() && end == cp.data() && pieces.back().color == span.color &&
                pieces.back().style == style) {
                pieces.back().text =
                    std::string_view(pieces.back().text.data(), pieces.back().text.size() + cp.size());
                ++pieces.back().charCount;
            } else {
                pieces.push_back({cp, span.color, style, index, 1});
            }
            pos = next;
            ++index;
        }
    }
    return tokens;
}

// One line while it is being filled; only its last run is measured again when a piece joins it.
class LineBuilder {
public:
    LineBuilder(FontMetrics& metrics, float size, size_t firstChar) : metrics_(&metrics), size_(size) {
        line_.firstChar = firstChar;
    }

    // Joins the piece to the last run when the look matches, else opens a run at the line's end.
    // Word text is ink and spaces are not, which tells Breaker whether the line holds a word yet.
    void Append(const Piece& piece, bool ink) {
        if (ink) hasInk_ = true;
        auto& runs = line_.runs;
        if (runs.empty() || runs.back().color != piece.color || runs.back().style != piece.style) {
            TextRun run;
            run.color = piece.color;
            run.style = piece.style;
            run.x = line_.width;
            run.firstChar = piece.firstChar;
            runs.push_back(std::move(run));
        }
        TextRun& last = runs.back();
        last.utf8.append(piece.text);
        last.charCount += piece.charCount;
        // The whole run is measured anew, since the advance of joined text need not equal the sum
        // of its parts, as with kerning.
        last.width = metrics_->Advance(last.utf8, size_, last.style);
        line_.width = last.x + last.width;
        line_.charCount += piece.charCount;
    }
    void Append(const std::vector<Piece>& pieces, bool ink) {
        for (const Piece& p : pieces) Append(p, ink);
    }

    float width() const { return line_.width; }
    bool hasInk() const { return hasInk_; }
    TextLine Take() { return std::move(line_); }

private:
    FontMetrics* metrics_;
    float size_;
    TextLine line_;
    bool hasInk_ = false;
};

class Breaker {
public:
    Breaker(FontMetrics& metrics, float size, float maxWidth)
        : metrics_(metrics), size_(size), max_(maxWidth) {}

    // Always finishes a last line, so an "a" followed by a line feed gives two, the second empty
    // with firstChar 2. The result is moved out, so a Breaker serves for one run.
    TextLayoutResult Run(const std::vector<Token>& tokens) {
        LineBuilder line(metrics_, size_, 0);
        std::vector<Piece> pending;  // spaces after the last word: dropped if the line breaks there
        for (const Token& token : tokens) {
            switch (token.kind) {
                case TokenKind::Newline:
                    line.Append(pending, false);
                    pending.clear();
                    Finish(line, token.firstChar + 1);
                    break;
                case TokenKind::Space:
                    pending.insert(pending.end(), token.pieces.begin(), token.pieces.end());
                    break;
                case TokenKind::Word:
                    AddWord(line, pending, token);
                    pending.clear();
                    break;
            }
        }
        line.Append(pending, false);
        Finish(line, 0);
        return std::move(result_);
    }

private:
    bool Fits(const LineBuilder& line) const { return line.width() <= max_ + kEpsilon; }

    // Tries the word after the pending spaces, then alone on a new line, then split; each try
    // fills a copy, so a failed one leaves the line untouched. At width 50 and 10 per character,
    // "aaa bbb" would need 70: the first line ends at 30 and the second starts at character 4, the
    // space belonging to neither.
    void AddWord(LineBuilder& line, const std::vector<Piece>& pending, const Token& word) {
        LineBuilder candidate = line;
        candidate.Append(pending, false);
        candidate.Append(word.pieces, true);
        if (Fits(candidate)) {
            line = std::move(candidate);
            return;
        }
        if (line.hasInk()) {
            Finish(line, word.firstChar);
            candidate = line;
            candidate.Append(word.pieces, true);
            if (Fits(candidate)) {
                line = std::move(candidate);
                return;
            }
        } else {
            // The line holds no word yet, so breaking here would leave one without any; the
            // leading spaces are kept and the word is split after them.
            line.Append(pending, false);
        }
        BreakWord(line, word);
    }

    // A word wider than the line: as many code points per line as fit, at least one.
    void BreakWord(LineBuilder& line, const Token& word) {
        result_.brokeWords = true;
        for (const Piece& piece : word.pieces) {
            size_t index = piece.firstChar;
            for (size_t pos = 0; pos < piece.text.size(); ++index) {
                size_t next = utf8::Next(piece.text, pos);
                Piece one{piece.text.substr(pos, next - pos), piece.color, piece.style, index, 1};
                LineBuilder candidate = line;
                candidate.Append(one, true);
                // The ink test lets a code point wider than the limit stand on a line of its own.
                // At width 25 and 10 per character, "abcde" becomes "ab", "cd" and "e", and the
                // last stays open for the next word.
                if (!Fits(candidate) && line.hasInk()) {
                    Finish(line, index);
                    candidate = line;
                    candidate.Append(one, true);
                }
                line = std::move(candidate);
                pos = next;
            }
        }
    }

    void Finish(LineBuilder& line, size_t nextFirstChar) {
        TextLine done = line.Take();
        result_.width = std::max(result_.width, done.width);
        result_.lines.push_back(std::move(done));
        line = LineBuilder(metrics_, size_, nextFirstChar);
    }

    FontMetrics& metrics_;
    float size_;
    float max_;
    TextLayoutResult result_;
};

TextLayoutResult MeasureTokens(const std::vector<Token>& tokens, const TextSettings& settings, int fontSize,
                               float maxWidth) {
    FontMetrics& metrics = FontMetrics::Current();
    float size = static_cast<float>(std::max(1, fontSize));
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // No tokens means no lines and height 0, yet the line height is still set below, as
    // CaretPosition needs it. The infinite limit leaves only line feeds to break lines.
    TextLayoutResult result =
        tokens.empty()
            ? TextLayoutResult{}
            : Breaker(metrics, size, wrap ? maxWidth : std::numeric_limits<float>::infinity()).Run(tokens);
    result.fontSize = std::max(1, fontSize);
    result.lineHeight = metrics.LineHeight(size, settings.fontStyle) * settings.lineSpacing;
    result.ascent = metrics.Ascent(size, settings.fontStyle);
    // With a line height of 20 and an ascent of 15, the baselines fall at 15, 35 and 55, and three
    // lines are 60 high.
    for (size_t i = 0; i < result.lines.size(); ++i)
        result.lines[i].baseline = static_cast<float>(i) * result.lineHeight + result.ascent;
    result.height = static_cast<float>(result.lines.size()) * result.lineHeight;
    return result;
}

// What a measurement depends on besides the font metrics. The text is a view into the caller's string
// when looking up, and owned once stored.
template <class Text>
struct MeasureKey {
    Text text;
    int fontSize;
    FontStyle style;
    bool wrap;
    bool rich;
    float lineSpacing;
    float maxWidth;
};
using StoredKey = MeasureKey<std::string>;
using LookupKey = MeasureKey<std::string_view>;

// Transparent, so find accepts a LookupKey without copying the text. Both key kinds hash their
// text as a string_view, because equal keys need equal hashes.
struct MeasureKeyHash {
    using is_transparent = void;
    template <class Text>
    size_t operator()(const MeasureKey<Text>& k) const {
        size_t h = std::hash<std::string_view>{}(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<int>{}(k.fontSize));
        mix(static_cast<size_t>(k.style) | (size_t{k.wrap} << 4) | (size_t{k.rich} << 5));
        mix(std::hash<float>{}(k.lineSpacing));
        mix(std::hash<float>{}(k.maxWidth));
        return h;
    }
};

struct MeasureKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const MeasureKey<A>& a, const MeasureKey<B>& b) const {
        return a.fontSize == b.fontSize && a.style == b.style && a.wrap == b.wrap && a.rich == b.rich &&
               a.lineSpacing == b.lineSpacing && a.maxWidth == b.maxWidth &&
               std::string_view(a.text) == std::string_view(b.text);
    }
};

// Main thread only, as all layout. Emptied as a whole when full: a list of thousands of rows fits many
// times over, and an emptied cache only costs one measurement per label.
constexpr size_t kMaxRememberedSizes = 1 << 16;

struct RememberedSizes {
    uint64_t fonts = 0;
    std::unordered_map<StoredKey, TextSize, MeasureKeyHash, MeasureKeyEqual> sizes;
};

// Column and Row rely on TextAnchor listing three columns row by row: LowerCenter is 7, which
// gives column 1 and row 2.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

// Room is negative when the content is larger than the rectangle: centred at -20 it starts at -10
// and sticks out on both sides.
float AlignOffset(int slot, float room) { return slot == 0 ? 0 : (slot == 1 ? room / 2 : room); }

}  // namespace

TextLayoutResult TextLayout::Measure(std::string_view text, const TextSettings& settings, int fontSize,
                                     float maxWidth) {
    auto spans = RichText::Parse(text, settings.supportRichText);
    return MeasureTokens(Tokenize(spans, settings.fontStyle), settings, fontSize, maxWidth);
}

TextSize TextLayout::MeasureSize(std::string_view text, const TextSettings& settings, int fontSize,
                                 float maxWidth) {
    static RememberedSizes remembered;
    uint64_t fonts = FontMetrics::Generation();
    if (remembered.fonts != fonts || remembered.sizes.size() >= kMaxRememberedSizes) {
        remembered.sizes.clear();
        remembered.fonts = fonts;
    }
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!wrap) maxWidth = std::numeric_limits<float>::infinity();  // the width does not matter then
    if (std::isnan(maxWidth)) {                                    // equal to nothing, so never found again
        TextLayoutResult result = Measure(text, settings, fontSize, maxWidth);
        return {result.width, result.height};
    }
    // Holds every setting Measure reads; alignment, vertical overflow and best fit are left out
    // because it ignores them. A setting it starts to read has to join the key and its equality,
    // or labels would get each other's sizes.
    LookupKey key{text,    std::max(1, fontSize),    settings.fontStyle,
                  wrap,    settings.supportRichText, settings.lineSpacing,
                  maxWidth};
    if (auto it = remembered.sizes.find(key); it != remembered.sizes.end()) return it->second;
    TextLayoutResult result = Measure(text, settings, fontSize, maxWidth);
    TextSize size{result.width, result.height};
    remembered.sizes.emplace(StoredKey{std::string(text), key.fontSize, key.style, key.wrap, key.rich,
                                       key.lineSpacing, key.maxWidth},
                             size);
    return size;
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings, Vector2 size) {
    auto spans = RichText::Parse(text, settings.supportRichText);
    auto tokens = Tokenize(spans, settings.fontStyle);
    TextLayoutResult result;
    if (settings.resizeTextForBestFit) {
        int low = std::max(1, settings.resizeTextMinSize);
        int high = std::max(low, settings.resizeTextMaxSize);
        bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
        bool found = false;
        // Goes down from the largest size and takes the first that fits, reusing the tokens, which
        // do not depend on the size. If 18 is the first to fit between 10 and 40, that takes 23
        // measurements.
        for (int s = high; s >= low && !found; --s) {
            result = MeasureTokens(tokens, settings, s, size.x);
            // When wrapping, the width needs no test: if no word was split, only spaces kept
            // before a line feed or at the end can pass it.
            found = result.height <= size.y + kEpsilon && !result.brokeWords &&
                    (wrap || result.width <= size.x + kEpsilon);
        }
        if (!found) result = MeasureTokens(tokens, settings, low, size.x);
    } else {
        result = MeasureTokens(tokens, settings, settings.fontSize, size.x);
    }

    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // Counts whole lines from the top: at a line height of 20, a height of 50 keeps two and a
        // height of 10 keeps none.
        size_t fit = 0;
        while (fit < result.lines.size() &&
               static_cast<float>(fit + 1) * result.lineHeight <= size.y + kEpsilon)
            ++fit;
        result.lines.resize(fit);
    }
    float block = static_cast<float>(result.lines.size()) * result.lineHeight;
    float top = AlignOffset(Row(settings.alignment), size.y - block);
    for (TextLine& line : result.lines) {
        line.x = AlignOffset(Column(settings.alignment), size.x - line.width);
        line.baseline += top;
    }
    return result;
}

Vector2 TextLayout::CaretPosition(const TextLayoutResult& layout, const TextSettings& settings, Vector2 size,
                                  size_t index) {
    // Empty or fully truncated text: the caret stands where a single empty line would be aligned.
    if (layout.lines.empty()) {
        float top = AlignOffset(Row(settings.alignment), size.y - layout.lineHeight);
        return {AlignOffset(Column(settings.alignment), size.x), top};
    }
    const TextLine* line = &layout.lines.front();
    // Lines start at rising indices, so the last one starting at or before the index is taken. An
    // index inside spaces dropped at a break is then clamped to that line's end.
    for (const TextLine& l : layout.lines)
        if (l.firstChar <= index) line = &l;
    float top = line->baseline - layout.ascent;
    size_t offset = std::min(index - std::min(index, line->firstChar), line->charCount);
    size_t target = line->firstChar + offset;
    for (const TextRun& run : line->runs) {
        if (target > run.firstChar + run.charCount) continue;
        size_t bytes = utf8::OffsetOf(run.utf8, target - std::min(target, run.firstChar));
        float advance = FontMetrics::Current().Advance(std::string_view(run.utf8).substr(0, bytes),
                                                       static_cast<float>(layout.fontSize), run.style);
        return {line->x + run.x + advance, top};
    }
    return {line->x + line->width, top};
}

size_t TextLayout::CaretIndexAt(const TextLayoutResult& layout, Vector2 point) {
    if (layout.lines.empty()) return 0;
    const TextLine* line = &layout.lines.front();
    // Takes the last line whose top is at or above the point, so a point above the text goes to
    // the first line and one below it to the last.
    for (const TextLine& l : layout.lines)
        if (point.y >= l.baseline - layout.ascent) line = &l;
    float size = static_cast<float>(layout.fontSize);
    for (const TextRun& run : line->runs) {
        std::string_view s = run.utf8;
        float previous = 0;
        size_t count = 0;
        for (size_t pos = 0; pos < s.size(); ++count) {
            pos = utf8::Next(s, pos);
            float advance = FontMetrics::Current().Advance(s.substr(0, pos), size, run.style);
            // The caret switches sides at the middle of each code point, found from prefix widths.
            // With prefixes 10 and 20 wide, x 14 lies left of 15 and gives index 1, while 16 gives
            // index 2.
            if (point.x < line->x + run.x + (previous + advance) / 2) return run.firstChar + count;
            previous = advance;
        }
    }
    return line->firstChar + line->charCount;
}

}  // namespace engine::ui
