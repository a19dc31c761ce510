#pragma once
// A map that follows the device, and the controls that go with a map on the screens that show the device:
// round white buttons stacked at the lower right of `parent` ("ZoomInBtn", "ZoomOutBtn", then "CenterBtn" at
// the bottom), `bottom` canvas units above its lower edge.

#include "engine/ui/Build.h"

namespace templates::maps {

inline constexpr float kRoundButton = 144;

// A MapView over the centre of Jakarta, where it stands until the first position moves it, with a
// MapsFollowPlayer.
void FollowingMap(engine::ui::Node node);

// With `centre` false the centre button is left out.
void MapButtons(engine::ui::Node parent, float bottom, bool centre = true);

}  // namespace templates::maps
