/*
 * Drives the map's centre from location events. Start finds the map and the service and hooks two
 * listeners: a pan clears the following flag, and a reported position goes through
 * OnLocationChanged, whose checks decide whether the map moves. Follow sets the flag again, and
 * OnDestroy unhooks both listeners.
 */
#include "tracking/maps/MapsFollowPlayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/location/Location.h"
#include "platform/map/MapView.h"
#include "tracking/maps/MapsCenterToPlayer.h"

namespace korvane::main {

void MapsFollowPlayer::Start() {
    if (!map) map = gameObject().GetComponent<platform::MapView>();
    if (!map) map = platform::MapView::Instance();
    platform::Location* location = platform::Location::Instance();
    if (!map || !location) {
        engine::Log::Warning("MapsFollowPlayer: the map or the location service component is missing");
        return;
    }
    engine::Ref<MapsFollowPlayer> self(this);
    panListener_ = map->onPanned.AddListener([self] {
        if (self) self->StopFollowing();
    });
    // Kept apart from the public map, which may be reassigned later, so OnDestroy removes the
    // listener from the map it was added to.
    subscribed_ = map;
    locationListener_ = location->onLocationChanged.AddListener([self](engine::Vector2 position) {
        if (self) self->OnLocationChanged(position);
    });
    // A service already running (from the screen before) has a position to start from.
    if (auto last = location->lastPosition(); last && location->IsRunning()) OnLocationChanged(*last);
}

void MapsFollowPlayer::Follow(MapsCenterToPlayer* glide) {
    following = true;
    glide_ = glide;
}

void MapsFollowPlayer::OnLocationChanged(engine::Vector2 position) {
    if (!following || !IsActiveAndEnabled() || !map) return;
    // The position is dropped, not queued; the next report after the glide moves the map.
    if (glide_ && glide_->isMovement) return;
    map->SetPosition(position.x, position.y);
}

void MapsFollowPlayer::OnDestroy() {
    if (subscribed_) subscribed_->onPanned.RemoveListener(panListener_);
    if (locationListener_ != 0)
        if (platform::Location* location = platform::Location::Instance())
            location->onLocationChanged.RemoveListener(locationListener_);
    quil::CustomBehaviour::OnDestroy();
}

}  // namespace korvane::main
