#pragma once
// A texture of the software renderer made from interface pixels, owned, with what the caches need to know
// about it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "hosts/sdl/Forward.h"

namespace hosts {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};

struct CachedTexture {
    std::unique_ptr<SDL_Texture, TextureDeleter>
        texture;  // empty: making it failed; kept so it is not retried
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::weak_ptr<const void> source;  // what it was made from, when that can go away under the same key
    uint64_t version = 0;

    SDL_Texture* get() const { return texture.get(); }
    size_t bytes() const { return texture ? static_cast<size_t>(width) * height * 4 : 0; }
};

}  // namespace hosts
