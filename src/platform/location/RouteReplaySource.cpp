/*
 * Releases a recorded route's positions as time passes: Open sets the starting time and rewinds
 * the cursor, and each Poll moves the cursor past the points that have fallen due.
 */
#include "platform/location/RouteReplaySource.h"

#include <cstdio>

namespace platform {

// offsets_ is computed from route_, so route_ must stay declared before it. A speed of zero or
// less becomes 1.
RouteReplaySource::RouteReplaySource(Route route, double speed, std::string name)
    : route_(std::move(route)),
      offsets_(route_.Offsets()),
      speed_(speed > 0 ? speed : 1.0),
      name_(std::move(name)) {}

engine::Result<void> RouteReplaySource::Open(double now) {
    if (route_.points.empty()) return engine::Error{"the route has no positions"};
    startedAt_ = now;
    next_ = 0;
    return {};
}

std::vector<GeoPoint> RouteReplaySource::Poll(double now) {
    std::vector<GeoPoint> due;
    // A small tolerance keeps a point due at exactly this frame from slipping to the next by rounding.
    double elapsed = (now - startedAt_) * speed_ + 1e-9;
    while (next_ < route_.points.size() && offsets_[next_] <= elapsed)
        due.push_back(route_.points[next_++].position);
    return due;
}

std::string RouteReplaySource::Describe() const {
    char speed[32];
    std::snprintf(speed, sizeof speed, " x%g", speed_);
    return "replay " + name_ + speed + " (" + std::to_string(route_.points.size()) + " points)";
}

}  // namespace platform
