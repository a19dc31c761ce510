/*
 * Looks up the uploaded copy of an interface texture by its address, accepts it if it came from
 * the same object and version, and otherwise checks the pixels, uploads them and stores the
 * result. A failed check or upload is stored too, as an entry without a texture, so the work and
 * its log line are not repeated each frame.
 */
#include "hosts/sdl/TextureCache.h"

#include <string>

#include "engine/Log.h"
#include "hosts/sdl/TextureUpload.h"

namespace hosts {

bool CheckTexture(const engine::ui::Texture& texture) {
    constexpr int kMaxSide = 16384;
    // The sign tests come first because the cast would turn a negative width into a huge size.
    bool sane = texture.width > 0 && texture.height > 0 && texture.width <= kMaxSide &&
                texture.height <= kMaxSide &&
                texture.rgba.size() >= static_cast<size_t>(texture.width) * texture.height * 4;
    if (!sane)
        engine::Log::Warning("texture not drawn: " + std::to_string(texture.width) + "x" +
                             std::to_string(texture.height) + " with " + std::to_string(texture.rgba.size()) +
                             " bytes of pixels");
    return sane;
}

bool MadeFrom(const CachedTexture& cached, const std::shared_ptr<const engine::ui::Texture>& texture) {
    // Equal ownership means neither side orders before the other; this compares control blocks, so
    // a new texture at a reused address does not match.
    bool sameObject = !cached.source.owner_before(texture) && !texture.owner_before(cached.source);
    return sameObject && !cached.source.expired() && cached.version == texture->version;
}

const CachedTexture* TextureCache::Get(const std::shared_ptr<const engine::ui::Texture>& texture,
                                       uint64_t frame) {
    if (!texture) return nullptr;
    CachedTexture* cached = lru_.Find(texture.get(), frame);
    if (!cached || !MadeFrom(*cached, texture)) {
        CachedTexture made;
        if (CheckTexture(*texture)) {
            bool opaque = true;
            // Alpha is the fourth byte of each pixel; the scan stops at the first value below 255.
            for (size_t i = 3; i < texture->rgba.size() && opaque; i += 4) opaque = texture->rgba[i] == 255;
            made = UploadRgba(renderer_, texture->rgba.data(), texture->width, texture->height, opaque);
        }
        made.source = texture;
        made.version = texture->version;
        cached = &lru_.Insert(texture.get(), std::move(made), frame);
    }
    return cached->texture ? cached : nullptr;
}

}  // namespace hosts
