#pragma once
// A flat or textured rectangle. Without a sprite it is a quad of its colour; `cornerRadius` rounds it.
// Layout sizes: preferred = the sprite's size in canvas units (0 without a sprite).

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputWatch.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

class Image final : public Graphic, public ILayoutElement, private LayoutInputWatch {
    ENGINE_COMPONENT(Image)
public:
    Sprite sprite;
    float cornerRadius = 0;       // canvas units
    bool preserveAspect = false;  // draw the sprite at its aspect ratio, centred in the rectangle

    void SetSprite(Sprite value);
    // The sprite's size in canvas units (pixels scaled by 100 / pixelsPerUnit); zero without a texture.
    Vector2 SpriteSize() const;
    // Texture coordinates of the sprite's region, origin bottom-left.
    Rect SpriteUv() const;
    // The part of the local rectangle that is drawn (smaller than rect() with preserveAspect).
    Rect DrawnRect() const;

    LayoutSizes GetLayoutSizes(Axis axis) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CheckLayoutInput() override;

private:
    LayoutPresence presence_;
    std::shared_ptr<const Texture> lastTexture_;
    Rect lastRegion_;
    float lastPixelsPerUnit_ = 100;
    uint64_t lastVersion_ = 0;
    float lastCornerRadius_ = 0;
    bool lastPreserveAspect_ = false;
};

}  // namespace engine::ui
