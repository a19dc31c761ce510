/*
 * Converts between degrees and fractional tile positions; within the clamped latitudes the two
 * conversions undo each other.
 */
#include "platform/map/WebMercator.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

double WebMercator::TilesPerSide(int zoom) { return std::ldexp(1.0, std::clamp(zoom, 0, 30)); }

TilePoint WebMercator::CoordinatesToTile(GeoPoint point, int zoom) {
    double n = TilesPerSide(zoom);
    // Without the clamp, tan and 1/cos would blow up towards the poles.
    double lat = std::clamp(point.lat, -kMaxLatitude, kMaxLatitude) * kPi / 180;
    // Longitude is not wrapped. At zoom 2, longitude 90 gives 270 / 360 * 4 = 3.
    double x = (point.lon + 180) / 360 * n;
    double y = (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / kPi) / 2 * n;
    return {x, y};
}

GeoPoint WebMercator::TileToCoordinates(TilePoint tile, int zoom) {
    double n = TilesPerSide(zoom);
    double lon = tile.x / n * 360 - 180;
    double lat = std::atan(std::sinh(kPi * (1 - 2 * tile.y / n))) * 180 / kPi;
    return {lon, lat};
}

}  // namespace platform
