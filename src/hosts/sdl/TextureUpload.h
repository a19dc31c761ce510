#pragma once
// Turns RGBA pixels into a texture of the software renderer in the layout its blitters are fastest with:
// opaque images as RGB888 (a plain copy onto the target), others as ARGB8888 (the blended fast path).

#include "hosts/sdl/CachedTexture.h"
#include "hosts/sdl/Forward.h"
#include "hosts/sdl/RgbaImage.h"

namespace hosts {

// texture is nullptr when SDL could not make it (logged).
CachedTexture UploadRgba(SDL_Renderer* renderer, const uint8_t* rgba, int width, int height, bool opaque);
inline CachedTexture UploadRgba(SDL_Renderer* renderer, const RgbaImage& image) {
    return UploadRgba(renderer, image.rgba.data(), image.width, image.height, image.Opaque());
}

}  // namespace hosts
