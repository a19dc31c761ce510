#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace engine::ui {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Graphic::TintedColor() const { return Multiply(color, transitionTint_); }

bool Graphic::ContainsWorldPoint(Vector2 point) const {
    const RectTransform& t = transform();
    Affine inverse = t.LocalToWorld().Inverse();
    return t.rect().Contains(inverse.Apply(point));
}

}  // namespace engine::ui
