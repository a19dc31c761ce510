#pragma once
// Keeps a map on the device's position: each reported position becomes the map's centre, the first one
// included, for as long as `following` holds. A drag of the map lets go (the user wants to look elsewhere);
// Follow() takes it up again, which the centre button does. While the centre button glides towards the
// device, positions do not move the map, so the glide is not cut short.

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/CustomBehaviour.h"

namespace platform {
class MapView;
}

namespace korvane::main {

class MapsCenterToPlayer;

class MapsFollowPlayer : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MapsFollowPlayer)
public:
    bool following = true;
    // The map on this object; when there is none, the first live map among the loaded objects.
    engine::Ref<platform::MapView> map;

    // Follows again; `glide`, when given, is the centre button whose glide positions wait for.
    void Follow(MapsCenterToPlayer* glide = nullptr);
    void StopFollowing() { following = false; }
    void OnLocationChanged(engine::Vector2 position);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<MapsCenterToPlayer> glide_;
    engine::Ref<platform::MapView> subscribed_;
    engine::Event<>::ListenerId panListener_ = 0;
    engine::Event<engine::Vector2>::ListenerId locationListener_ = 0;
};

}  // namespace korvane::main
