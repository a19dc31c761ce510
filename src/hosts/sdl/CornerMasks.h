#pragma once
// Anti-aliased discs, white with coverage in alpha, one per radius: the four quarters are the corners of a
// flat rounded rectangle, tinted by colour modulation, while its straight parts are plain fills.

#include "hosts/sdl/CachedTexture.h"
#include "hosts/sdl/LruCache.h"

namespace hosts {

class CornerMasks {
public:
    explicit CornerMasks(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A 2r x 2r texture, or nullptr when it cannot be made (logged).
    SDL_Texture* Get(int radius, uint64_t frame);
    void EndFrame(uint64_t frame) { lru_.DropIdle(frame); }
    void Clear() { lru_.Clear(); }

private:
    SDL_Renderer* renderer_;
    LruCache<int, CachedTexture> lru_{16u << 20, 600};
};

}  // namespace hosts
