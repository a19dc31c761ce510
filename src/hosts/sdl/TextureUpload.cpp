/*
 * Converts RGBA bytes to the chosen layout in a temporary buffer, then creates a static texture
 * and fills it. A failure in these steps ends in one error line and a result whose size is set but
 * whose texture is null.
 */
#include "hosts/sdl/TextureUpload.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace hosts {

CachedTexture UploadRgba(SDL_Renderer* renderer, const uint8_t* rgba, int width, int height, bool opaque) {
    CachedTexture out;
    out.width = width;
    out.height = height;
    out.opaque = opaque;
    // Both formats take four bytes per pixel, so the buffer size and the width * 4 pitch hold for
    // either.
    Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    std::vector<uint8_t> converted(static_cast<size_t>(width) * height * 4);
    SDL_Texture* texture = nullptr;
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, format, converted.data(),
                          width * 4) == 0)
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    // A texture that could not be filled is destroyed here, so its undefined contents are not
    // drawn.
    if (texture && SDL_UpdateTexture(texture, nullptr, converted.data(), width * 4) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        engine::Log::Error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                           " texture: " + SDL_GetError());
        return out;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    out.texture.reset(texture);
    return out;
}

}  // namespace hosts
