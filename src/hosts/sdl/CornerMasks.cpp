/*
 * A disc is a white square whose corners are rounded by half its side, cached by radius so
 * repeated frames reuse the upload.
 */
#include "hosts/sdl/CornerMasks.h"

#include "hosts/sdl/RgbaImage.h"
#include "hosts/sdl/TextureUpload.h"

namespace hosts {

SDL_Texture* CornerMasks::Get(int radius, uint64_t frame) {
    if (radius <= 0) return nullptr;
    // The hit may hold null from a failed upload, which is returned without another try.
    if (CachedTexture* cached = lru_.Find(radius, frame)) return cached->get();
    RgbaImage disc = RgbaImage::Filled(2 * radius, 2 * radius, 255, 255, 255, 255);
    RoundCorners(disc, static_cast<float>(radius));
    return lru_.Insert(radius, UploadRgba(renderer_, disc), frame).get();
}

}  // namespace hosts
