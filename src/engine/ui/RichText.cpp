/*
 * Turns label markup into spans in one left-to-right pass, and colour text into Color values.
 * Parse looks at each "<...>" pair: a recognised tag first flushes the text before it with the
 * look in force, then changes that look, while anything else stays in the pending text. The look
 * is a stack of colours plus a count of open bolds; a separate list of open tags decides whether a
 * closing tag counts. SpanWriter joins flushed pieces that look alike.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

namespace engine::ui {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The names labels commonly use, with their usual values.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
}};

Color FromRgba(uint32_t v) {
    return Color::FromBytes(static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xff),
                            static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

enum class TagKind { Bold, Italic, Color };

// Builds spans, merging neighbours that look the same.
class SpanWriter {
public:
    // Pieces arrive in text order, so comparing with the last span is enough. Plain text with an
    // italic pair in the middle comes in as three writes and leaves as one span, since italics do
    // not change the look. Empty pieces are dropped, so empty input yields no spans at all.
    void Write(std::string_view text, const std::optional<Color>& color, bool bold) {
        if (text.empty()) return;
        if (!spans_.empty() && spans_.back().color == color && spans_.back().bold == bold) {
            spans_.back().text.append(text);
            return;
        }
        spans_.push_back({std::string(text), color, bold});
    }
    std::vector<TextSpan> Take() { return std::move(spans_); }

private:
    std::vector<TextSpan> spans_;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // A lone quote is both front and back; without the size check its length of size - 2 would
    // wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t v = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            v = (v << 4) | static_cast<uint32_t>(d);
        }
        // Six digits carry no alpha, so an opaque one is appended: #ff8000 is read as 0xff8000 and
        // becomes 0xff8000ff.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        return FromRgba(v);
    }
    std::string name = Lower(value);
    for (const auto& named : kNamedColors)
        if (named.name == name) return FromRgba(named.rgba);
    return std::nullopt;
}

std::vector<TextSpan> RichText::Parse(std::string_view text, bool richText) {
    SpanWriter out;
    if (!richText) {
        out.Write(text, std::nullopt, false);
        return out.Take();
    }
    std::vector<Color> colors;
    std::vector<TagKind> open;  // to check that a closing tag has something to close
    int bold = 0;
    auto current = [&]() {
        return colors.empty() ? std::optional<Color>{} : std::optional<Color>{colors.back()};
    };
    auto isOpen = [&](TagKind kind) { return std::find(open.begin(), open.end(), kind) != open.end(); };
    // Removes the innermost open tag of this kind even if other kinds were opened after it, so
    // bold and colour may overlap. base() points one past the found element, hence the - 1; call
    // this only once isOpen has confirmed a match.
    auto close = [&](TagKind kind) { open.erase(std::find(open.rbegin(), open.rend(), kind).base() - 1); };

    size_t plainStart = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) break;
        size_t gt = text.find('>', lt + 1);
        size_t nextLt = text.find('<', lt + 1);
        if (gt == std::string_view::npos) break;
        if (nextLt < gt) {  // "<" inside the would-be tag: the first "<" is text
            pos = nextLt;
            continue;
        }
        std::string_view body = text.substr(lt + 1, gt - lt - 1);
        std::string tag = Lower(body);
        bool recognised = true;
        std::optional<Color> pushColor;
        if (tag == "b" || tag == "i") {
            open.push_back(tag == "b" ? TagKind::Bold : TagKind::Italic);
        } else if ((tag == "/b" && isOpen(TagKind::Bold)) || (tag == "/i" && isOpen(TagKind::Italic))) {
            close(tag == "/b" ? TagKind::Bold : TagKind::Italic);
        } else if (tag.rfind("color=", 0) == 0 && (pushColor = ParseColor(body.substr(6)))) {
            open.push_back(TagKind::Color);
        } else if (tag == "/color" && isOpen(TagKind::Color)) {
            close(TagKind::Color);
        } else {
            recognised = false;
        }
        if (!recognised) {
            // plainStart stays put, so the rejected tag goes out with the next flush; the scan
            // resumes just after its "<".
            pos = lt + 1;
            continue;
        }
        // Flush before touching bold or colors: this text precedes the tag and keeps the old look.
        out.Write(text.substr(plainStart, lt - plainStart), current(), bold > 0);
        if (tag == "b") ++bold;
        if (tag == "/b") --bold;
        if (pushColor) colors.push_back(*pushColor);
        if (tag == "/color") colors.pop_back();
        plainStart = pos = gt + 1;
    }
    out.Write(text.substr(plainStart), current(), bold > 0);
    return out.Take();
}

}  // namespace engine::ui
