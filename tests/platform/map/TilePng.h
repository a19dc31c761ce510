#pragma once
// Real PNG tiles for the tests that decode them as the app does: a plain ground colour with a road across
// it, encoded into memory by the platform's PNG encoder.

#include <SDL2/SDL.h>

#include <string>

#include "platform/camera/ImageCodec.h"

namespace map_test {

struct TileLook {
    SDL_Color ground;
    SDL_Color road{255, 255, 255, 255};
};

// Empty when encoding failed.
inline std::string TilePng(const TileLook& look, int side = 256) {
    platform::Picture tile;
    tile.width = side;
    tile.height = side;
    tile.rgba.reserve(static_cast<size_t>(side) * side * 4);
    const int roadTop = side * 5 / 8;
    const int roadBottom = roadTop + side / 10;
    for (int y = 0; y < side; ++y) {
        const SDL_Color& colour = y >= roadTop && y < roadBottom ? look.road : look.ground;
        for (int x = 0; x < side; ++x) tile.rgba.insert(tile.rgba.end(), {colour.r, colour.g, colour.b, 255});
    }
    auto png = platform::EncodePng(tile);
    return png ? png.value() : std::string();
}

}  // namespace map_test
