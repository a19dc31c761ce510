#include "hosts/sdl/TextRun.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace hosts {
namespace {

// x / 255 rounded, for x up to 255 * 255 * 2.
inline unsigned Div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

// NOTE: SDL's blitters take 5-10 ns per pixel for tinted, alpha-blended runs; text covers a good part of a
// screen, so runs are blended here directly, skipping the uncovered pixels that most of a run is.
void BlendRun(SDL_Surface* target, const TextRun& run, int x, int y, PixelColor color, int clipX0, int clipY0,
              int clipX1, int clipY1) {
    if (run.coverage.empty() || color.a == 0 || target->format->format != SDL_PIXELFORMAT_RGB888) return;
    int x0 = std::max({x, clipX0, 0}), x1 = std::min({x + run.width, clipX1, target->w});
    int y0 = std::max({y, clipY0, 0}), y1 = std::min({y + run.height, clipY1, target->h});
    if (x0 >= x1 || y0 >= y1) return;

    uint8_t alphaOf[256];
    for (unsigned c = 0; c < 256; ++c) alphaOf[c] = static_cast<uint8_t>(Div255(c * color.a));
    const uint32_t solid = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    for (int row = y0; row < y1; ++row) {
        const uint8_t* coverage = &run.coverage[static_cast<size_t>(row - y) * run.width + (x0 - x)];
        auto* pixels =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch);
        for (int column = x0; column < x1; ++column) {
            unsigned alpha = alphaOf[*coverage++];
            if (alpha == 0) continue;
            uint32_t& pixel = pixels[column];
            if (alpha == 255) {
                pixel = solid;
                continue;
            }
            unsigned keep = 255 - alpha;
            unsigned r = Div255(color.r * alpha + ((pixel >> 16) & 0xFF) * keep);
            unsigned g = Div255(color.g * alpha + ((pixel >> 8) & 0xFF) * keep);
            unsigned b = Div255(color.b * alpha + (pixel & 0xFF) * keep);
            pixel = (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace hosts
