#pragma once
// The device location service. One Location system per engine; components reach it with Instance(). It
// reports positions from one LocationSource, chosen by the `location_source` setting (MakeLocationSource),
// and positions pushed from outside (the automation protocol) with Push, whatever the source.
//
// A position is reported (lastPosition, onLocationChanged) only while the service is enabled and running,
// in the frame after it arrived, and only when it lies at least updateDistance metres from the last one
// reported. The event carries single-precision degrees: x longitude, y latitude.

#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Result.h"
#include "engine/Time.h"
#include "platform/location/LocationSource.h"

namespace platform {

class Location final : public engine::EngineSystem {
public:
    // `clock` is read at each poll: unscaled seconds, as the engine's Time holds them. Without a source the
    // service reports pushed positions only.
    Location(const engine::Time& clock, std::unique_ptr<LocationSource> source);
    ~Location() override;

    // The engine's service, or nullptr when the build has none (or there is no engine).
    static Location* Instance();

    // The configured quality, used when Start is given no values. The accuracy (metres) is a hint for
    // sources that can choose; the update distance (metres) filters reports.
    float desiredAccuracy = 10;
    float updateDistance = 0;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsRunning() const { return running_; }
    // Opens the source; a source that cannot open is logged and the service stays stopped.
    void Start();
    void Start(float accuracy, float distance);
    void Stop();

    // The last position reported, if any.
    std::optional<engine::Vector2> lastPosition() const { return last_; }
    // (0, 0) before the first report.
    engine::Vector2 lastPositionOrZero() const { return last_.value_or(engine::Vector2{}); }
    engine::Event<engine::Vector2> onLocationChanged;

    // Hands in a position from outside; it is reported at the next frame. Fails for degrees out of range.
    engine::Result<void> Push(double lon, double lat);

    const LocationSource* source() const { return source_.get(); }

    void FrameBegin() override;

private:
    void Report(GeoPoint point);

    const engine::Time& clock_;
    std::unique_ptr<LocationSource> source_;
    std::vector<GeoPoint> pushed_;
    std::optional<engine::Vector2> last_;
    bool enabled_ = false;
    bool running_ = false;
};

// Great-circle distance in metres.
double DistanceMetres(GeoPoint a, GeoPoint b);

}  // namespace platform
