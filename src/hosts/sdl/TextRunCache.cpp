/*
 * Turns UTF-8 text into coverage-only runs with SDL_ttf and keeps them in a least-recently-used
 * cache. Get looks up the text, pixel size and style first; on a miss it renders the run, keeps
 * just the alpha of each pixel, and measures where the baseline and pen start lie. A run that
 * failed to render is stored as well, with empty coverage, and comes back as nullptr.
 */
#include "hosts/sdl/TextRunCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace hosts {
namespace {

// The code point starting at `pos`, stepping `pos` past it; malformed bytes read as U+FFFD.
Uint32 NextCodePoint(const std::string& utf8, size_t& pos) {
    const engine::utf8::Decoded decoded = engine::utf8::Decode(utf8, pos);
    pos += decoded.length;
    return decoded.codePoint;
}

// SDL_ttf puts the baseline a font ascent below the top, unless a glyph rises above the ascent (stacked
// accents): then the run grows at the top by that much.
int BaselineRow(TTF_Font* font, const std::string& utf8, int runHeight) {
    int ascent = TTF_FontAscent(font);
    // A run no taller than the font has not grown at the top, so the walk over its glyphs is
    // skipped.
    if (runHeight <= TTF_FontHeight(font)) return ascent;
    int rise = 0;
    // NextCodePoint advances pos. With an ascent of 20, a glyph reaching 26 above the baseline
    // gives a rise of 6 and puts the baseline at row 26.
    for (size_t pos = 0; pos < utf8.size();) {
        int minX, maxX, minY, maxY, advance;
        if (TTF_GlyphMetrics32(font, NextCodePoint(utf8, pos), &minX, &maxX, &minY, &maxY, &advance) == 0)
            rise = std::max(rise, maxY - ascent);
    }
    return ascent + rise;
}

// A first glyph with minX -3 starts three pixels left of the pen, so the pen is at column 3; a
// positive minX gives 0.
int OriginColumn(TTF_Font* font, const std::string& utf8) {
    size_t pos = 0;
    int minX, maxX, minY, maxY, advance;
    if (utf8.empty() ||
        TTF_GlyphMetrics32(font, NextCodePoint(utf8, pos), &minX, &maxX, &minY, &maxY, &advance))
        return 0;
    return std::max(0, -minX);
}

}  // namespace

size_t TextRunKeyHash::operator()(const TextRunKey& key) const {
    size_t hash = std::hash<std::string>()(key.utf8);
    // Size 12 adds 24, or 25 in bold, and size 13 starts at 26, so neighbouring sizes and styles
    // of one text hash apart.
    return hash * 31u + static_cast<size_t>(key.pixelSize) * 2u + (key.style == engine::ui::FontStyle::Bold);
}

const TextRun* TextRunCache::Get(std::string_view utf8, int pixelSize, engine::ui::FontStyle style,
                                 uint64_t frame) {
    TextRunKey key{std::string(utf8), pixelSize, style};
    if (TextRun* cached = lru_.Find(key, frame)) return cached->coverage.empty() ? nullptr : cached;

    TextRun made;
    TTF_Font* font = fonts_ ? fonts_->Get(pixelSize, style) : nullptr;
    // Opaque white leaves the glyph coverage alone in the alpha channel.
    SDL_Surface* run =
        font ? TTF_RenderUTF8_Blended(font, key.utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (run && run->format->format == SDL_PIXELFORMAT_ARGB8888) {
        made.width = run->w;
        made.height = run->h;
        made.coverage.resize(static_cast<size_t>(run->w) * run->h);
        // Surface rows are stepped by pitch, which may include padding; coverage rows are packed
        // at exactly the run's width.
        for (int y = 0; y < run->h; ++y) {
            auto* pixels =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(run->pixels) + y * run->pitch);
            for (int x = 0; x < run->w; ++x)
                made.coverage[static_cast<size_t>(y) * run->w + x] = pixels[x] >> 24;
        }
    } else {
        engine::Log::Warning("a text run of " + std::to_string(key.utf8.size()) +
                             " bytes was not drawn: " + (run ? "unexpected pixel format" : TTF_GetError()));
    }
    if (run && !made.coverage.empty()) {
        made.baseline = BaselineRow(font, key.utf8, run->h);
        made.origin = OriginColumn(font, key.utf8);
    }
    if (run) SDL_FreeSurface(run);
    TextRun& stored = lru_.Insert(key, std::move(made), frame);
    return stored.coverage.empty() ? nullptr : &stored;
}

}  // namespace hosts
