#pragma once
// Replays a recorded route on the service's clock: point i is reported once offset(i) / speed seconds have
// passed since the source was opened (see Route::Offsets). Every point is reported, in order, even when
// several fall into one frame. After the last point the device stays there and reports nothing more;
// opening the source again starts the route over.

#include "platform/location/LocationSource.h"
#include "platform/location/Route.h"

namespace platform {

class RouteReplaySource final : public LocationSource {
public:
    RouteReplaySource(Route route, double speed, std::string name = "route");

    engine::Result<void> Open(double now) override;
    void Close() override {}
    std::vector<GeoPoint> Poll(double now) override;
    std::string Describe() const override;

    bool finished() const { return next_ >= route_.points.size(); }

private:
    Route route_;
    std::vector<double> offsets_;
    double speed_;
    std::string name_;
    double startedAt_ = 0;
    size_t next_ = 0;
};

}  // namespace platform
