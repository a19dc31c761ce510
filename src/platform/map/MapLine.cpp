/*
 * Stores a line's points and style and flags the map above it as dirty, so a change is drawn at
 * the map's next rebuild.
 */
#include "platform/map/MapLine.h"

#include "engine/GameObject.h"
#include "platform/map/MapView.h"

namespace platform {

void MapLine::SetPoints(std::vector<GeoPoint> points) {
    points_ = std::move(points);
    MarkMapDirty();
}

void MapLine::SetStyle(engine::Color color, float width) {
    color_ = color;
    width_ = width;
    MarkMapDirty();
}

void MapLine::MarkMapDirty() {
    // Lines live two levels below their map ("Lines/<line>").
    engine::GameObject* layer = gameObject().parent();
    // A line that is not under a map keeps its new values and flags nothing.
    if (MapView* map = layer && layer->parent() ? layer->parent()->GetComponent<MapView>() : nullptr)
        map->MarkDirty();
}

}  // namespace platform
