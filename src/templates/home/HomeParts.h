#pragma once
// What the home templates share: their measures and colours, flat shapes, labels, the scrolling area
// between the header and the bar, the tile of one menu entry, and visibility rules by account type.

#include <optional>
#include <string>
#include <vector>

#include "account/AccountType.h"
#include "engine/Math.h"
#include "engine/ui/Build.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "shell/SceneEnum.h"
#include "templates/home/HomeIcons.h"

namespace quil {
class VisibilityObject;
}

namespace templates::home {

inline constexpr float kBarHeight = 190;
inline constexpr float kTileCorner = 36;
inline constexpr float kButtonHeight = 144;
inline constexpr int kSortingMenu = 10;         // over the screens, under the sheets and popups
inline constexpr int kSortingBackground = -10;  // under every screen
inline const engine::Color kClear{1, 1, 1, 0};
inline const engine::Color kDivider = engine::Color::FromBytes(234, 234, 238);

// A flat rectangle (rounded by `corner`) that lets taps through.
void Shape(engine::ui::Node node, engine::Color color, float corner = 0);
engine::ui::Text& Text(engine::ui::Node node, const std::string& text, int size, engine::Color color,
                       engine::ui::TextAnchor alignment,
                       engine::ui::FontStyle style = engine::ui::FontStyle::Normal);
// A vertical scroll view "ParentList" from under the header down to `bottom` (the bar's top); returns its
// "Content", a column that grows with its rows.
engine::ui::Node ScrollArea(engine::ui::Node screen, engine::ui::RectOffset padding, float spacing,
                            float bottom = kBarHeight);
// The screen's root canvas with its controller's manager of visibility rules.
engine::ui::Node ScreenCanvas(const std::string& name);

// A menu tile: a rounded white card with a tinted round "Badge" holding the icon (none: left for the caller)
// and the label "Text" under it.
void Tile(engine::ui::Node tile, std::optional<IconKind> icon, engine::Color accent,
          const std::string& label);

// The red header along the top edge with its title "Text".
void Header(engine::ui::Node canvas, const std::string& title);
// A full-width rounded button `name` with a bold centred label "Text".
engine::ui::Node PillButton(engine::ui::Node parent, const std::string& name, engine::Color color,
                            engine::Color textColor, const std::string& label = "");

// One rule: `target` shows only for `types` (every type when empty), and is hidden on `hiddenOn`.
void Rule(quil::VisibilityObject& rules, engine::GameObject& target,
          std::vector<korvane::main::AccountType> types, std::vector<korvane::main::SceneEnum> hiddenOn = {});

}  // namespace templates::home
