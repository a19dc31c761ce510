#pragma once
// Textured quads that are not rotated are drawn from a copy made at their pixel size on screen (shrunk
// smoothly, corners rounded when asked), so a frame only copies pixels and a scrolled list costs no
// resampling. Copies are keyed by texture, version, region, size and radius.

#include <cstddef>
#include <memory>

#include "engine/ui/Texture.h"
#include "hosts/sdl/CachedTexture.h"
#include "hosts/sdl/LruCache.h"
#include "hosts/sdl/RgbaImage.h"

namespace hosts {

struct ImageKey {
    const engine::ui::Texture* texture = nullptr;
    PixelRect region;
    int width = 0;
    int height = 0;
    int radius = 0;
    friend bool operator==(const ImageKey& a, const ImageKey& b) {
        return a.texture == b.texture && a.region.x == b.region.x && a.region.y == b.region.y &&
               a.region.width == b.region.width && a.region.height == b.region.height && a.width == b.width &&
               a.height == b.height && a.radius == b.radius;
    }
};

struct ImageKeyHash {
    size_t operator()(const ImageKey& key) const;
};

class ImageCache {
public:
    explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `region` in texture pixels with the top-left origin; nullptr when it cannot be made (logged).
    const CachedTexture* Get(const std::shared_ptr<const engine::ui::Texture>& texture, PixelRect region,
                             int width, int height, int radius, uint64_t frame);
    void EndFrame(uint64_t frame) { lru_.DropIdle(frame); }
    void Clear() { lru_.Clear(); }
    size_t size() const { return lru_.size(); }

private:
    static constexpr size_t kByteBudget = 96u << 20;
    // Short: sizes met during an animation are not met again.
    static constexpr uint64_t kIdleFrames = 120;

    SDL_Renderer* renderer_;
    LruCache<ImageKey, CachedTexture, ImageKeyHash> lru_{kByteBudget, kIdleFrames};
};

}  // namespace hosts
