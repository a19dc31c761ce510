/*
 * Turns a sprite into what layout and drawing need: a size in canvas units, texture coordinates
 * and the rectangle to fill. The sprite and style fields are public and can be written without a
 * setter, so copies of the last seen values are kept and CheckLayoutInput compares against them. A
 * new texture, region or pixel density dirties layout; a new texture version, corner radius or
 * aspect setting only reports a visible change.
 */
#include "engine/ui/Image.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine::ui {

void Image::SetSprite(Sprite value) {
    sprite = std::move(value);
    // Recorded here so that the next CheckLayoutInput finds no difference. Holding the pointer
    // also keeps the old texture alive, so a new one cannot take its address and pass as
    // unchanged.
    lastTexture_ = sprite.texture;
    lastRegion_ = sprite.region;
    lastPixelsPerUnit_ = sprite.pixelsPerUnit;
    lastVersion_ = sprite.texture ? sprite.texture->version : 0;
    Engine::VisibleChanged();
    MarkLayoutDirty(gameObject());
}

// A sprite's size is what an image reports to layout, so switching the image itself on or off changes it.
void Image::OnEnable() {
    StartWatching();
    presence_.Enabled(*this, false);
}

void Image::OnDisable() {
    StopWatching();
    presence_.Disabled(*this);
}

void Image::CheckLayoutInput() {
    // A sprite assigned to the field directly still reaches layout before the frame is drawn.
    if (sprite.texture != lastTexture_ || !(sprite.region == lastRegion_) ||
        sprite.pixelsPerUnit != lastPixelsPerUnit_)
        SetSprite(sprite);
    // Drawn only: no layout to redo.
    uint64_t version = sprite.texture ? sprite.texture->version : 0;
    if (version != lastVersion_ || cornerRadius != lastCornerRadius_ ||
        preserveAspect != lastPreserveAspect_) {
        lastVersion_ = version;
        lastCornerRadius_ = cornerRadius;
        lastPreserveAspect_ = preserveAspect;
        Engine::VisibleChanged();
    }
    CheckDrawnColor();
}

Vector2 Image::SpriteSize() const {
    if (!sprite.texture) return {};
    Rect region = sprite.region;
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, static_cast<float>(sprite.texture->width),
                  static_cast<float>(sprite.texture->height)};
    // At 200 pixels per unit a region 64 pixels wide is 32 units wide; a density of zero or less
    // leaves pixels unscaled.
    float scale = sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
    return {region.width * scale, region.height * scale};
}

Rect Image::SpriteUv() const {
    const Texture* t = sprite.texture.get();
    Rect region = sprite.region;
    if (!t || t->width <= 0 || t->height <= 0 || region.width <= 0 || region.height <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    return {region.x / w, region.y / h, region.width / w, region.height / h};
}

Rect Image::DrawnRect() const {
    Rect r = transform().rect();
    Vector2 s = SpriteSize();
    if (!preserveAspect || s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = s.x / s.y;
    // The rectangle is too wide, so its height decides: a square sprite in 200 by 100 is drawn 100
    // wide, starting 50 in.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

LayoutSizes Image::GetLayoutSizes(Axis axis) const {
    Vector2 s = SpriteSize();
    return {0, axis == Axis::Horizontal ? s.x : s.y, -1};
}

}  // namespace engine::ui
