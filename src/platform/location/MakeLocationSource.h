#pragma once
// The location source named by the `location_source` setting:
//   "" or "none"                no device; positions come only from Push (the automation protocol)
//   "gpsd" or "gpsd:HOST:PORT"  a gpsd daemon (default localhost:2947)
//   "fixed:LON,LAT"             a device that stands still
//   "replay:FILE"               a recorded route (.gpx, .nmea, .csv) at its own pace
//   "replay@SPEED:FILE"         the same, SPEED times faster ("replay@2.5:route.gpx")
// A text that names no source, or a route file that cannot be read, gives an error for the log.

#include <memory>
#include <string_view>

#include "engine/Result.h"
#include "platform/location/LocationSource.h"

namespace platform {

engine::Result<std::unique_ptr<LocationSource>> MakeLocationSource(std::string_view setting);

}  // namespace platform
