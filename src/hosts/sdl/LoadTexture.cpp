/*
 * Decodes with SDL_image, converts to one pixel layout and copies the rows into a texture that
 * owns its pixels. Each SDL surface is freed on the error paths as well as at the end.
 */
#include "hosts/sdl/LoadTexture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>

namespace hosts {

engine::Result<std::shared_ptr<engine::ui::Texture>> LoadTexture(std::span<const uint8_t> bytes) {
    constexpr int kMaxSide = 16384;
    if (bytes.empty()) return engine::Error{"cannot decode an image from no bytes"};
    // SDL_RWFromConstMem takes the size as an int, so a larger span would not survive the cast
    // below.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return engine::Error{"image data too large"};
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, even when decoding fails.
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) return engine::Error{std::string("cannot decode image: ") + IMG_GetError()};
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxSide || decoded->h > kMaxSide) {
        std::string size = std::to_string(decoded->w) + "x" + std::to_string(decoded->h);
        SDL_FreeSurface(decoded);
        return engine::Error{"image size not supported: " + size};
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return engine::Error{std::string("cannot convert image: ") + SDL_GetError()};

    auto texture = std::make_shared<engine::ui::Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    texture->rgba.resize(rowBytes * rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch can be wider than its pixels, while the texture
    // is tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&texture->rgba[y * rowBytes], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace hosts
