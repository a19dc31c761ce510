#pragma once
// The spherical Web Mercator projection of slippy-map tiles: at zoom z the world is 2^z by 2^z square tiles,
// tile (0, 0) at the north-west corner, x growing east and y growing south. Tile coordinates are fractional:
// the integer part names the tile, the fraction the place inside it.

#include "platform/map/GeoPoint.h"

namespace platform {

struct TilePoint {
    double x = 0;
    double y = 0;
};

class WebMercator {
public:
    // Latitudes beyond this cannot be projected; they are clamped to it.
    static constexpr double kMaxLatitude = 85.05112877980659;

    static TilePoint CoordinatesToTile(GeoPoint point, int zoom);
    static GeoPoint TileToCoordinates(TilePoint tile, int zoom);
    // 2^zoom, the number of tiles along each side of the world.
    static double TilesPerSide(int zoom);
};

}  // namespace platform
