#pragma once
// Real PNG tiles for the tests that decode with the host's image library: a plain ground colour with a
// road across it, encoded by SDL_image into memory.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

namespace map_test {

struct TileLook {
    SDL_Color ground;
    SDL_Color road{255, 255, 255, 255};
};

// Empty when encoding failed.
inline std::string TilePng(const TileLook& look, int side = 256) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, look.ground.r, look.ground.g, look.ground.b, 255));
    SDL_Rect road{0, side * 5 / 8, side, side / 10};
    SDL_FillRect(surface, &road, SDL_MapRGBA(surface->format, look.road.r, look.road.g, look.road.b, 255));
    std::vector<char> buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string png;
    if (out && IMG_SavePNG_RW(surface, out, 0) == 0)
        png.assign(buffer.data(), static_cast<size_t>(SDL_RWtell(out)));
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return png;
}

}  // namespace map_test
