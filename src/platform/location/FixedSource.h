#pragma once
// A device that stands still: the same position when started and then once per interval, so that a
// listener who subscribes to a running service still hears of it.

#include "platform/location/LocationSource.h"

namespace platform {

class FixedSource final : public LocationSource {
public:
    explicit FixedSource(GeoPoint position, double intervalSeconds = 1.0);

    engine::Result<void> Open(double now) override;
    void Close() override {}
    std::vector<GeoPoint> Poll(double now) override;
    std::string Describe() const override;

private:
    GeoPoint position_;
    double interval_;
    double next_ = 0;
};

}  // namespace platform
