#include "platform/location/FixedSource.h"

#include <cstdio>

namespace platform {

FixedSource::FixedSource(GeoPoint position, double intervalSeconds)
    : position_(position), interval_(intervalSeconds > 0 ? intervalSeconds : 1.0) {}

engine::Result<void> FixedSource::Open(double now) {
    next_ = now;
    return {};
}

std::vector<GeoPoint> FixedSource::Poll(double now) {
    if (now < next_) return {};
    // One report per poll however long the gap: a paused clock must not flood the listeners.
    while (next_ <= now) next_ += interval_;
    return {position_};
}

std::string FixedSource::Describe() const {
    char text[64];
    std::snprintf(text, sizeof text, "fixed %.6f,%.6f", position_.lon, position_.lat);
    return text;
}

}  // namespace platform
