#pragma once
// A zoom button of a map screen: a tap changes the map's zoom by `step` levels, within the map's limits.

#include "engine/Object.h"
#include "ui/CustomBehaviour.h"

namespace platform {
class MapView;
}

namespace korvane::main {

class MapsZoomButton : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MapsZoomButton)
public:
    int step = 1;
    // The map to zoom; when unset, the map this button sits on, else the first live map.
    engine::Ref<platform::MapView> map;

    void OnClick();

protected:
    void Start() override;
};

}  // namespace korvane::main
