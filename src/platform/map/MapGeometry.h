#pragma once
// Where things fall on a map's rectangle for one centre, zoom and tile size. Offsets are in the map's local
// units from the centre of its rectangle, y up. Longitudes take the short way round, so a marker just
// across the antimeridian shows beside the centre rather than a world away.

#include "engine/Math.h"
#include "platform/map/GeoPoint.h"
#include "platform/map/WebMercator.h"

namespace platform {

struct MapOffset {
    double x = 0;
    double y = 0;
};

class MapGeometry {
public:
    MapGeometry(GeoPoint centre, int zoom, double tileSize);

    MapOffset OffsetOf(GeoPoint point) const;
    MapOffset OffsetOfTile(TilePoint tile) const;
    GeoPoint CoordinatesOf(MapOffset offset) const;

    TilePoint centreTile() const { return centre_; }
    int zoom() const { return zoom_; }
    double tileSize() const { return tileSize_; }
    double tilesPerSide() const { return tilesPerSide_; }

private:
    TilePoint centre_;
    int zoom_;
    double tileSize_;
    double tilesPerSide_;
};

}  // namespace platform
