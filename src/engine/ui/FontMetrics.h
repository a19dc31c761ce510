#pragma once
// Text measurement, provided by the host that renders text (so line breaks in layout match the pixels).
// Without a host the approximate metrics apply, which keeps pure tests independent of font files.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine::ui {

enum class FontStyle { Normal, Bold };

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width in pixels of a UTF-8 run at a font size in pixels.
    virtual float Advance(std::string_view utf8, float size, FontStyle style) = 0;
    virtual float LineHeight(float size, FontStyle style) = 0;
    // Distance from the top of a line to its baseline.
    virtual float Ascent(float size, FontStyle style) = 0;

    static FontMetrics& Current();
    static void Set(std::unique_ptr<FontMetrics> metrics);
    // Changes with every Set, so that cached text layouts know when to measure again.
    static uint64_t Generation();
};

// Every code point 0.55 em wide, lines 1.2 em: close enough to a sans face for layout tests.
class ApproxFontMetrics final : public FontMetrics {
public:
    float Advance(std::string_view utf8, float size, FontStyle style) override;
    float LineHeight(float size, FontStyle) override { return size * 1.2f; }
    float Ascent(float size, FontStyle) override { return size * 0.95f; }
};

}  // namespace engine::ui
