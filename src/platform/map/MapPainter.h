#pragma once
// Lays out the interface objects that show a map: the tile grid, the segments of each polyline, each
// marker's pin and label, and the notes in the lower left corner (the tile source's credit line and, while
// tiles cannot be had, "Peta offline"). Objects are reused from one rebuild to the next, and what is not
// needed this time is deactivated rather than destroyed, so that panning does not churn the object tree.

#include "engine/GameObject.h"
#include "platform/map/MapGeometry.h"
#include "platform/map/MapLine.h"
#include "platform/map/MapMarker.h"
#include "platform/map/MarkerTooltipStyle.h"

namespace platform {

class TileLayer;

class MapPainter {
public:
    // The map's rectangle in its local units, and the screen pixels per local unit.
    MapPainter(const MapGeometry& geometry, engine::Rect rect, float pixelScale);

    // Without a layer, or for a tile that has not arrived, a plain cell of `cellColor`; the gaps between
    // cells show the layer's own colour as grid lines.
    void PaintTiles(engine::GameObject& layer, TileLayer* tiles, engine::Color cellColor) const;
    void PaintLine(MapLine& line) const;
    void PaintMarker(MapMarker& marker, const MarkerTooltipStyle& style) const;
    void PaintNotes(engine::GameObject& layer, const TileLayer* tiles) const;

    // The pin and label objects of a new marker.
    static void BuildMarker(engine::GameObject& marker);
    static engine::GameObject& Child(engine::GameObject& parent, size_t index, const char* name);

    static constexpr float kGridLine = 2;
    static constexpr float kPinSize = 40;
    // 12 sp at the reference width: small, but readable in the sun.
    static constexpr int kNoteFontSize = 36;
    static constexpr const char* kOfflineNote = "Peta offline";

private:
    bool Visible(MapOffset a, MapOffset b, double margin) const;

    const MapGeometry& geometry_;
    engine::Rect rect_;
    float pixelScale_;
};

}  // namespace platform
