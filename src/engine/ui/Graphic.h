#pragma once
// Base of everything a canvas draws (Image, Text). Graphics are drawn in hierarchy order, parents first and
// later siblings on top, and the topmost raycast target under a tap is what the tap hits.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The colour of a Selectable's current state, multiplied in when drawn; the graphic's own colour stays
    // what the app set.
    Color transitionTint() const { return transitionTint_; }
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }
    // The drawn colour before group alpha.
    Color TintedColor() const;

    // Whether a point in world space lies on the graphic's rectangle.
    virtual bool ContainsWorldPoint(Vector2 point) const;

private:
    Color transitionTint_{1, 1, 1, 1};
};

// Channel by channel, as tints and group alpha combine.
Color Multiply(Color a, Color b);

}  // namespace engine::ui
