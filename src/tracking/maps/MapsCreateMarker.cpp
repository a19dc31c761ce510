/*
 * Listens to one map's taps and replaces its markers with a single new one each time. Init may be
 * called again: the same map is not subscribed twice, and a changed `map` moves the subscription
 * over.
 */
#include "tracking/maps/MapsCreateMarker.h"

#include "engine/Log.h"
#include "platform/map/MapView.h"

namespace korvane::main {

void MapsCreateMarker::Init() {
    if (!map) map = platform::MapView::Instance();
    if (!map) {
        engine::Log::Error("MapsCreateMarker: there is no map to place markers on");
        return;
    }
    if (subscribed_ == map) return;
    // The listener id belongs to the old map's event, so it must be removed there before it is
    // overwritten.
    if (subscribed_) subscribed_->onClick.RemoveListener(listener_);
    engine::Ref<MapsCreateMarker> self(this);
    listener_ = map->onClick.AddListener([self](double lon, double lat) {
        if (self) self->OnMapClick(lon, lat);
    });
    subscribed_ = map;
}

void MapsCreateMarker::OnMapClick(double lon, double lat) {
    if (!map) return;
    map->RemoveAllMarkers();
    map->CreateMarker(lon, lat, markerName);
    map->Redraw();
    if (onMapClickCallback) onMapClickCallback(lon, lat);
}

void MapsCreateMarker::OnDestroy() {
    if (subscribed_) subscribed_->onClick.RemoveListener(listener_);
    quil::CustomBehaviour::OnDestroy();
}

}  // namespace korvane::main
