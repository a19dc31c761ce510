#pragma once
// The centre-on-me button of a map screen. A tap takes the map from its centre to the device's last
// position at the map's zoom: a jump when the two are 4 tiles or more apart, otherwise a glide of `time`
// seconds along the straight line between them in tile space. A tap during a glide starts a new one from
// where the map is now. A tap also makes the map follow the device again (MapsFollowPlayer); before the
// device has reported a position there is nowhere to go, so the tap only does that.

#include "engine/Object.h"
#include "platform/map/GeoPoint.h"
#include "ui/CustomBehaviour.h"

namespace platform {
class MapView;
}

namespace korvane::main {

class MapsFollowPlayer;

class MapsCenterToPlayer : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MapsCenterToPlayer)
public:
    static constexpr double kJumpTiles = 4;

    float time = 3;
    float angle = 0;
    bool isMovement = false;
    platform::GeoPoint fromPosition;
    platform::GeoPoint toPosition;
    double fromTileX = 0;
    double fromTileY = 0;
    double toTileX = 0;
    double toTileY = 0;
    int moveZoom = 0;
    // The map to move; when unset, the map this button sits on, else the first live map.
    engine::Ref<platform::MapView> map;
    // What follows the device on that map; when unset, the one on the map's object, else the first found.
    engine::Ref<MapsFollowPlayer> follow;

    void OnClick();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace korvane::main
