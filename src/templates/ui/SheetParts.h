#pragma once
// Pieces the bottom-sheet templates (popup, option picker) share: their measures and colours, and small
// builders for a label, a column and a row of fixed height.

#include "engine/Math.h"
#include "engine/ui/Build.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace templates::sheet {

inline constexpr float kSheetCorner = 48;
inline const engine::Color kDim{0, 0, 0, 0.5f};
inline const engine::Color kHandleColor = engine::Color::FromBytes(214, 214, 218);
inline constexpr float kCloseSize = 96;  // the round face

// A label that lets taps through to what is under it.
engine::ui::Text& Label(engine::ui::Node node, int size, engine::Color color,
                        engine::ui::TextAnchor alignment);
// A vertical layout that keeps its children's own heights.
void Column(engine::ui::Node node, engine::ui::RectOffset padding, float spacing);
void FixedHeight(engine::ui::Node node, float height);
// The group alpha and the animation manager a sheet panel slides and scales with, aimed at the panel itself.
void Animated(engine::ui::Node panel);
// The full-screen dim "Background" behind a sheet: a button (what a tap on it does is the sheet's to say)
// that looks the same pressed, disabled or not.
engine::ui::Node DimBackground(engine::ui::Node parent);
// A button `name` whose tap area is at least theme::kTouchTarget square, clear around its visible "Face" of
// `face` size, which shows the pressed tint. Returns the button; its face is "Face".
engine::ui::Node PaddedButton(engine::ui::Node parent, const std::string& name, engine::Vector2 face);
// A round "\u00d7" "CloseBtn" (a padded button) in the parent's top-right corner, its target's corner at
// `offset` from the parent's, left out of the parent's layout.
engine::ui::Node CloseButton(engine::ui::Node parent, engine::Vector2 offset);
// A white "Sheet" behind the panel's rows, rounded at the top; its lower corners reach below the screen's
// edge.
void RoundedBackground(engine::ui::Node panel);

}  // namespace templates::sheet
