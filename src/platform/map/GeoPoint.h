#pragma once
// A position on the earth in degrees: x longitude (east positive), y latitude (north positive).

namespace platform {

struct GeoPoint {
    double lon = 0;
    double lat = 0;
    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

}  // namespace platform
