/*
 * Works out a graphic's drawn colour and tests points against its rectangle. The tint comes live
 * from the linked Selectable while that link holds, else from the stored transitionTint_.
 */
#include "engine/ui/Graphic.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

const Selectable* Graphic::ActiveTintSource() const {
    const Selectable* source = tintSource_.Get();
    // The link counts only while the Selectable still targets this graphic; retargeting it ends
    // its influence without any call here.
    return source && source->IsActiveAndEnabled() && source->targetGraphic.Id() == Id() ? source : nullptr;
}

Color Graphic::transitionTint() const {
    const Selectable* source = ActiveTintSource();
    return source ? source->StateTint() : transitionTint_;
}

void Graphic::CheckDrawnColor() {
    const Selectable* source = ActiveTintSource();
    Color drawn = Multiply(color, source ? source->StateTintOfOwnState() : transitionTint_);
    // seenColor_ starts at -1 in each channel, so the first check of an ordinary colour requests a
    // redraw.
    if (drawn == seenColor_) return;
    seenColor_ = drawn;
    Engine::VisibleChanged();
}

void Graphic::SetTintSource(Selectable& source) { tintSource_ = &source; }

Color Graphic::TintedColor() const { return Multiply(color, transitionTint()); }

bool Graphic::ContainsWorldPoint(Vector2 point) const {
    const RectTransform& t = transform();
    Affine m = t.LocalToWorld();
    // Shrunk flat (an overlay scaled to zero on its way out) it covers nothing; it has no inverse either.
    if (m.a * m.d - m.b * m.c == 0) return false;
    return t.rect().Contains(m.Inverse().Apply(point));
}

}  // namespace engine::ui
