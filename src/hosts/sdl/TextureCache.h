#pragma once
// The renderer's copy of each interface texture, uploaded once per Texture object and version and dropped
// when it has not been drawn for a while. Used where SDL maps the texture itself (rotated quads).

#include <memory>

#include "engine/ui/Texture.h"
#include "hosts/sdl/CachedTexture.h"
#include "hosts/sdl/LruCache.h"

namespace hosts {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // nullptr when the texture holds no valid pixels (logged once per texture and version).
    const CachedTexture* Get(const std::shared_ptr<const engine::ui::Texture>& texture, uint64_t frame);
    void EndFrame(uint64_t frame) { lru_.DropIdle(frame); }
    void Clear() { lru_.Clear(); }
    size_t size() const { return lru_.size(); }

private:
    static constexpr size_t kByteBudget = 128u << 20;
    static constexpr uint64_t kIdleFrames = 600;

    SDL_Renderer* renderer_;
    LruCache<const engine::ui::Texture*, CachedTexture> lru_{kByteBudget, kIdleFrames};
};

// True when `texture` has the size its pixels claim; logs the fault otherwise.
bool CheckTexture(const engine::ui::Texture& texture);
// True when `cached` was made from this very object (not another one at a recycled address) and version.
bool MadeFrom(const CachedTexture& cached, const std::shared_ptr<const engine::ui::Texture>& texture);

}  // namespace hosts
