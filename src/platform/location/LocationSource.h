#pragma once
// Where a Location service gets its positions. A source is opened when the service starts, polled once per
// frame on the main thread with the service's clock, and closed when it stops. Poll never waits.

#include <string>
#include <vector>

#include "engine/Result.h"
#include "platform/map/GeoPoint.h"

namespace platform {

class LocationSource {
public:
    virtual ~LocationSource() = default;
    // `now` is the service's clock in seconds at the time of the call.
    virtual engine::Result<void> Open(double now) = 0;
    virtual void Close() = 0;
    // The fixes that arrived since the last poll, oldest first.
    virtual std::vector<GeoPoint> Poll(double now) = 0;
    // For logs: "gpsd localhost:2947", "replay route.gpx x2", ...
    virtual std::string Describe() const = 0;
};

}  // namespace platform
