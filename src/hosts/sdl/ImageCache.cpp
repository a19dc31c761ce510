/*
 * A miss runs crop, resample, corner rounding and upload in that order, and the result is kept for
 * later frames. Rounding follows resampling because the radius is in final pixels.
 */
#include "hosts/sdl/ImageCache.h"

#include <functional>
#include <initializer_list>

#include "engine/Log.h"
#include "hosts/sdl/TextureCache.h"
#include "hosts/sdl/TextureUpload.h"

namespace hosts {

size_t ImageKeyHash::operator()(const ImageKey& key) const {
    size_t hash = std::hash<const void*>()(key.texture);
    for (int v :
         {key.region.x, key.region.y, key.region.width, key.region.height, key.width, key.height, key.radius})
        hash = hash * 1000003u ^ std::hash<int>()(v);
    return hash;
}

const CachedTexture* ImageCache::Get(const std::shared_ptr<const engine::ui::Texture>& texture,
                                     PixelRect region, int width, int height, int radius, uint64_t frame) {
    if (!texture || width <= 0 || height <= 0) return nullptr;
    ImageKey key{texture.get(), region, width, height, radius};
    CachedTexture* cached = lru_.Find(key, frame);
    // The key holds a bare address, which a new texture may take over once the old one is freed,
    // so a key match alone does not prove the copy is current.
    if (!cached || !MadeFrom(*cached, texture)) {
        CachedTexture made;
        if (CheckTexture(*texture)) {
            RgbaImage image = Crop(*texture, region);
            if (image.width > 0 && image.height > 0) {
                auto sized = Resample(std::move(image), width, height);
                if (sized) {
                    RoundCorners(sized.value(), static_cast<float>(radius));
                    made = UploadRgba(renderer_, sized.value());
                } else {
                    engine::Log::Warning(sized.error());
                }
            }
        }
        made.source = texture;
        made.version = texture->version;
        // Stored even when making it failed: the empty entry counts zero bytes and stops the work
        // and the warning from repeating on the next lookup.
        cached = &lru_.Insert(key, std::move(made), frame);
    }
    return cached->texture ? cached : nullptr;
}

}  // namespace hosts
