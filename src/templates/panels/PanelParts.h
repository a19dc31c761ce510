#pragma once
// What every sheet panel template shares: the panel root that fills the sheet's content area and grows and
// fades through its animation manager, a scrolling column for its rows, a bar along its bottom edge, and a
// labelled field box (key above, value under it).

#include <string>

#include "engine/Math.h"
#include "engine/ui/Build.h"
#include "engine/ui/LayoutGroup.h"

namespace templates::panels {

inline constexpr float kBarHeight = 200;
inline constexpr int kPadding = 48;

// Fills its parent with an opaque white background, so a panel hides the one under it; with the group alpha
// and the animation manager that its opening and closing play on.
void PanelRoot(engine::ui::Node panel);
// "Viewport" (scrolling, clipped) over the panel down to `bottom`, and its "Content": a column that grows
// with its rows. Returns the content.
engine::ui::Node ScrollingColumn(engine::ui::Node panel, float bottom, engine::ui::RectOffset padding,
                                 float spacing);
// A strip `name` along the panel's bottom edge with a hairline on top, laying its children out in a row.
engine::ui::Node BottomBar(engine::ui::Node panel, const std::string& name, float height = kBarHeight);
// `name` holding a grey "Key" label and a "Value" text under it; returns the value's node.
engine::ui::Node Field(engine::ui::Node parent, const std::string& name, const std::string& key);

}  // namespace templates::panels
