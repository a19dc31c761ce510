#pragma once
// Turns the live canvases into a DrawList, back to front: per canvas in draw order, per object in hierarchy
// order, per graphic in component order. Images become quads, labels become runs laid out exactly as the
// label measures them, and the focused input field's caret is drawn over its text. Colours carry the
// selectable tint and the CanvasGroup alpha; items are clipped to the viewports and masks above them,
// dropped when wholly clipped away, fully transparent or shrunk flat.

#include "engine/ui/DrawList.h"

namespace engine {
class Engine;
}

namespace engine::ui {

DrawList BuildDrawList(Engine& engine);

}  // namespace engine::ui
