#pragma once
// One polyline of a MapView: points in degrees joined by straight segments (straight on the projected map),
// drawn in one colour at a width in canvas units. It lives on its own object under the map's "Lines" layer.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "platform/map/GeoPoint.h"

namespace platform {

class MapLine final : public engine::Component {
    ENGINE_COMPONENT(MapLine)
public:
    const std::vector<GeoPoint>& points() const { return points_; }
    void SetPoints(std::vector<GeoPoint> points);
    engine::Color color() const { return color_; }
    float width() const { return width_; }
    void SetStyle(engine::Color color, float width);

private:
    friend class MapView;
    void MarkMapDirty();

    std::vector<GeoPoint> points_;
    engine::Color color_{0, 1, 0, 1};
    float width_ = 3.5f;
};

}  // namespace platform
