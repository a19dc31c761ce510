#include "tracking/maps/MapsCenterToPlayer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "platform/location/Location.h"
#include "platform/map/MapView.h"
#include "tracking/maps/MapsFollowPlayer.h"

namespace korvane::main {

void MapsCenterToPlayer::Start() {
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) return;
    engine::Ref<MapsCenterToPlayer> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void MapsCenterToPlayer::OnClick() {
    if (!map) map = gameObject().GetComponentInParent<platform::MapView>();
    if (!map) map = platform::MapView::Instance();
    platform::Location* location = platform::Location::Instance();
    if (!map || !location) {
        engine::Log::Error("MapsCenterToPlayer: the map or the location service component is missing");
        return;
    }
    if (!follow) follow = map->gameObject().GetComponent<MapsFollowPlayer>();
    if (!follow) follow = engine::Engine::Get().FindObjectOfType<MapsFollowPlayer>();
    if (follow) follow->Follow(this);
    if (!location->lastPosition()) return;
    engine::Vector2 last = *location->lastPosition();
    fromPosition = map->position();
    toPosition = {last.x, last.y};
    moveZoom = map->zoom();
    platform::TilePoint from = platform::WebMercator::CoordinatesToTile(fromPosition, moveZoom);
    platform::TilePoint to = platform::WebMercator::CoordinatesToTile(toPosition, moveZoom);
    fromTileX = from.x;
    fromTileY = from.y;
    toTileX = to.x;
    toTileY = to.y;
    if (std::hypot(toTileX - fromTileX, toTileY - fromTileY) >= kJumpTiles) {
        isMovement = false;
        map->SetPosition(toPosition.lon, toPosition.lat);
        return;
    }
    angle = 0;
    isMovement = true;
}

void MapsCenterToPlayer::Update() {
    if (!isMovement) return;
    if (!map) {
        isMovement = false;
        return;
    }
    float duration = time > 0 ? time : 1e-6f;
    angle += engine::Engine::Get().time().deltaTime / duration;
    if (angle >= 1) {
        // Held at 1 so that the last step lands on the target, not beyond it.
        angle = 1;
        isMovement = false;
    }
    double t = angle;
    platform::TilePoint at{fromTileX + (toTileX - fromTileX) * t, fromTileY + (toTileY - fromTileY) * t};
    platform::GeoPoint position = platform::WebMercator::TileToCoordinates(at, moveZoom);
    map->SetPosition(position.lon, position.lat);
}

}  // namespace korvane::main
