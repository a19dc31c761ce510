#pragma once
// What of one line of the gpsd daemon's JSON counts as a fix: a "TPV" report of at least a 2D fix ("mode"
// 2 or 3) whose "lat" and "lon" are on the globe. The lines are read here, not by libgps, whose reader takes
// any number for a coordinate and never returns from some lines (an unknown key holding an array, a key
// without its colon).

#include <optional>
#include <string_view>

#include "platform/map/GeoPoint.h"

namespace platform {

std::optional<GeoPoint> ReadGpsdReport(std::string_view line);

}  // namespace platform
