#pragma once
// Base of everything a canvas draws (Image, Text). Graphics are drawn in hierarchy order, parents first and
// later siblings on top, and the topmost raycast target under a tap is what the tap hits.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {

class Selectable;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The colour of a Selectable's current state, multiplied in when drawn; the graphic's own colour stays
    // what the app set. While the Selectable that last tinted this graphic runs and still targets it, its
    // state is read here, so that what it depends on (its colours, the groups above it) may be written
    // directly without the Selectable polling them every frame.
    Color transitionTint() const;
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }
    void SetTintSource(Selectable& source);
    // The drawn colour before group alpha.
    Color TintedColor() const;

    // Whether a point in world space lies on the graphic's rectangle.
    virtual bool ContainsWorldPoint(Vector2 point) const;

protected:
    // The colour and tint are fields written directly (a tween, a Selectable's state): compared once a
    // frame with what was last seen, so that a change redraws the frame.
    void CheckDrawnColor();

private:
    const Selectable* ActiveTintSource() const;

    Color transitionTint_{1, 1, 1, 1};
    Color seenColor_{-1, -1, -1, -1};
    Ref<Selectable> tintSource_;
};

// Channel by channel, as tints and group alpha combine.
Color Multiply(Color a, Color b);

}  // namespace engine::ui
