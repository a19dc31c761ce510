/*
 * Converts between degrees and offsets from the map's centre by way of fractional tile coordinates
 * at one zoom; tile y grows southward and offsets grow upward, hence the minus signs.
 */
#include "platform/map/MapGeometry.h"

#include <cmath>

namespace platform {

MapGeometry::MapGeometry(GeoPoint centre, int zoom, double tileSize)
    : centre_(WebMercator::CoordinatesToTile(centre, zoom)),
      zoom_(zoom),
      tileSize_(tileSize),
      tilesPerSide_(WebMercator::TilesPerSide(zoom)) {}

MapOffset MapGeometry::OffsetOfTile(TilePoint tile) const {
    double dx = tile.x - centre_.x;
    // With 4 tiles per side, centre 3.9 and tile 0.1 give dx -3.8, which becomes 0.2.
    if (dx > tilesPerSide_ / 2) dx -= tilesPerSide_;
    if (dx < -tilesPerSide_ / 2) dx += tilesPerSide_;
    return {dx * tileSize_, -(tile.y - centre_.y) * tileSize_};
}

MapOffset MapGeometry::OffsetOf(GeoPoint point) const {
    return OffsetOfTile(WebMercator::CoordinatesToTile(point, zoom_));
}

GeoPoint MapGeometry::CoordinatesOf(MapOffset offset) const {
    TilePoint tile{centre_.x + offset.x / tileSize_, centre_.y - offset.y / tileSize_};
    tile.x = std::fmod(tile.x, tilesPerSide_);
    if (tile.x < 0) tile.x += tilesPerSide_;
    return WebMercator::TileToCoordinates(tile, zoom_);
}

}  // namespace platform
