#pragma once
// Fixes from a gpsd daemon: connected through libgps when opened, its lines read without waiting at each
// poll and taken as ReadGpsdReport says. A lost daemon is logged once and tried again every few seconds
// while the source stays open.

#include <memory>

#include "platform/location/LocationSource.h"

namespace platform {

class GpsdSource final : public LocationSource {
public:
    GpsdSource(std::string host, std::string port);
    ~GpsdSource() override;

    engine::Result<void> Open(double now) override;
    void Close() override;
    std::vector<GeoPoint> Poll(double now) override;
    std::string Describe() const override;

private:
    struct Connection;
    engine::Result<void> Connect();

    std::string host_;
    std::string port_;
    std::unique_ptr<Connection> connection_;
    bool open_ = false;
    double retryAt_ = 0;
};

}  // namespace platform
