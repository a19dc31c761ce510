#pragma once
// Menu icons made of flat shapes: rounded rectangles, discs and turned squares, drawn in one colour with
// cut-outs in the colour behind them, so they stay sharp at any size.

#include <string>

#include "engine/Math.h"
#include "engine/ui/Build.h"

namespace templates::home {

enum class IconKind { Home, Orders, Stocks, Outlet, Maps, History, Attendance, Profile, More, Close, Logout };

// A square child `name` of `side` units centred in `parent`, holding the icon's shapes.
engine::ui::Node Icon(engine::ui::Node parent, const std::string& name, IconKind kind, engine::Color color,
                      engine::Color behind, float side);

}  // namespace templates::home
