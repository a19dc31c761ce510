#pragma once
// Places one marker where the map is tapped: once armed with Init, every tap clears the map's markers,
// puts a marker labelled `markerName` at the tapped place and tells onMapClickCallback, when set.

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/CustomBehaviour.h"

namespace platform {
class MapView;
}

namespace korvane::main {

class MapsCreateMarker : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MapsCreateMarker)
public:
    std::string markerName;
    std::function<void(double lon, double lat)> onMapClickCallback;
    // The map to listen to; when unset, the first live map among the loaded objects.
    engine::Ref<platform::MapView> map;

    // Subscribes to the map's taps (once).
    void Init();
    void SetMarkerName(std::string name) { markerName = std::move(name); }
    void OnMapClick(double lon, double lat);

protected:
    void OnDestroy() override;

private:
    engine::Ref<platform::MapView> subscribed_;
    engine::Event<double, double>::ListenerId listener_ = 0;
};

}  // namespace korvane::main
