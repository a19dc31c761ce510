/*
 * Stores a marker's position and label and flags the map above it, which moves the objects at its
 * next rebuild.
 */
#include "platform/map/MapMarker.h"

#include "engine/GameObject.h"
#include "platform/map/MapView.h"

namespace platform {

void MapMarker::SetPosition(double lon, double lat) {
    position_ = {lon, lat};
    MarkMapDirty();
}

void MapMarker::SetLabel(std::string label) {
    label_ = std::move(label);
    MarkMapDirty();
}

void MapMarker::MarkMapDirty() {
    // Markers live two levels below their map ("Markers/<marker>").
    engine::GameObject* layer = gameObject().parent();
    // Without a map two levels up, the value is stored and nothing is flagged.
    if (MapView* map = layer && layer->parent() ? layer->parent()->GetComponent<MapView>() : nullptr)
        map->MarkDirty();
}

}  // namespace platform
