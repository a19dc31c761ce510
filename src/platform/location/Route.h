#pragma once
// A recorded route to replay: positions in order, with the time of each when the file had one. Read from
// GPX (track, route or waypoint points), NMEA 0183 logs (RMC and GGA sentences) or CSV ("lon,lat[,time]"
// without a header, or any column order under a header naming lon/lng/longitude, lat/latitude and
// time/seconds). A time is seconds since the epoch or since the route's start; only differences matter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "platform/map/GeoPoint.h"

namespace platform {

struct RoutePoint {
    GeoPoint position;
    std::optional<double> time;
};

struct Route {
    std::vector<RoutePoint> points;

    // Seconds from the first point to point i: from the times when every point has one and they never go
    // back, otherwise one second per point.
    std::vector<double> Offsets() const;

    // By the file's extension (.gpx, .nmea/.nmea0183/.log/.txt, .csv); the error names the file and line.
    static engine::Result<Route> Load(const std::string& path);
    static engine::Result<Route> ParseGpx(std::string_view text);
    static engine::Result<Route> ParseNmea(std::string_view text);
    static engine::Result<Route> ParseCsv(std::string_view text);
};

// "2024-03-05T14:20:00Z", with optional fraction and "+hh:mm" offset, as seconds since the epoch.
std::optional<double> ParseIsoTime(std::string_view text);

}  // namespace platform
