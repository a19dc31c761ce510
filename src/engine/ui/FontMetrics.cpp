/*
 * Holds the one installed FontMetrics, created on first use, and counts replacements so cached
 * layouts can notice them.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/Utf8.h"

namespace engine::ui {
namespace {
std::unique_ptr<FontMetrics>& Installed() {
    static std::unique_ptr<FontMetrics> metrics = std::make_unique<ApproxFontMetrics>();
    return metrics;
}
uint64_t generation = 1;
}  // namespace

FontMetrics& FontMetrics::Current() { return *Installed(); }

uint64_t FontMetrics::Generation() { return generation; }

void FontMetrics::Set(std::unique_ptr<FontMetrics> metrics) {
    // Passing null brings the approximate metrics back, so Current() has an object to return.
    Installed() = metrics ? std::move(metrics) : std::make_unique<ApproxFontMetrics>();
    ++generation;
}

float ApproxFontMetrics::Advance(std::string_view utf8, float size, FontStyle) {
    return static_cast<float>(engine::utf8::CodePointCount(utf8)) * size * 0.55f;
}

}  // namespace engine::ui
