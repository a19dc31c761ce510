#pragma once
// One marker of a MapView: a pin at a geographic position with an optional label beside it. It lives on its
// own object under the map's "Markers" layer; hold it as a Ref<MapMarker>, which reads as null once the map
// removed it.

#include <string>

#include "engine/Component.h"
#include "platform/map/GeoPoint.h"

namespace platform {

class MapView;

class MapMarker final : public engine::Component {
    ENGINE_COMPONENT(MapMarker)
public:
    GeoPoint position() const { return position_; }
    // Moves the marker; the map shows it at its next rebuild (or Redraw).
    void SetPosition(double lon, double lat);
    const std::string& label() const { return label_; }
    void SetLabel(std::string label);

private:
    friend class MapView;
    void MarkMapDirty();

    GeoPoint position_;
    std::string label_;
};

}  // namespace platform
