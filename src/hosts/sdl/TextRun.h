#pragma once
// One rendered run of text as coverage (0-255 per pixel, top row first): the colour and fade are applied
// when it is blended onto the target, so one run serves every colour.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/sdl/Forward.h"

namespace hosts {

struct TextRun {
    int width = 0;
    int height = 0;
    int baseline = 0;  // row of the baseline, counted from the top
    int origin = 0;    // column where the pen starts: a first glyph reaching left of it widens the run
    std::vector<uint8_t> coverage;  // empty: rendering failed; kept so it is not retried each frame

    size_t bytes() const { return coverage.size(); }
};

struct PixelColor {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Blends `run` in `color` onto an RGB888 surface with its top-left at (x, y), inside the clip
// [clipX0, clipX1) x [clipY0, clipY1) (surface pixels).
void BlendRun(SDL_Surface* target, const TextRun& run, int x, int y, PixelColor color, int clipX0, int clipY0,
              int clipX1, int clipY1);

}  // namespace hosts
