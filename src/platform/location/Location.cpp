/*
 * Merges positions from a source and from Push and reports them to listeners at the start of a
 * frame. Start opens the source and sets running_; FrameBegin then polls it, appends the queued
 * pushes and passes each position to Report, which filters it, updates last_ and fires the event.
 * Pushes made while the service is stopped stay queued until the first running frame.
 */
#include "platform/location/Location.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {
namespace {

// Pushes that wait for the service to run; older ones are dropped first.
constexpr size_t kMaxPending = 64;

bool Finite(GeoPoint p) { return std::isfinite(p.lon) && std::isfinite(p.lat); }

}  // namespace

Location::Location(const engine::Time& clock, std::unique_ptr<LocationSource> source)
    : clock_(clock), source_(std::move(source)) {}

Location::~Location() {
    if (running_ && source_) source_->Close();
}

Location* Location::Instance() {
    if (!engine::Engine::Exists()) return nullptr;
    return engine::Engine::Get().GetSystem<Location>();
}

void Location::Start() { Start(desiredAccuracy, updateDistance); }

// The values overwrite the configured ones, so a later Start() without arguments reuses them.
// While the service runs, the call changes nothing.
void Location::Start(float accuracy, float distance) {
    if (running_) return;
    desiredAccuracy = accuracy;
    updateDistance = distance;
    if (source_) {
        if (auto opened = source_->Open(clock_.unscaledTime); !opened) {
            engine::Log::Error("location: cannot start " + source_->Describe() + ": " + opened.error());
            return;
        }
        engine::Log::Debug("location: started " + source_->Describe());
    }
    running_ = true;
}

void Location::Stop() {
    if (!running_) return;
    running_ = false;
    if (source_) source_->Close();
}

engine::Result<void> Location::Push(double lon, double lat) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(lon >= -180 && lon <= 180)) return engine::Error{"longitude must be between -180 and 180"};
    if (!(lat >= -90 && lat <= 90)) return engine::Error{"latitude must be between -90 and 90"};
    if (pushed_.size() == kMaxPending) pushed_.erase(pushed_.begin());
    pushed_.push_back({lon, lat});
    return {};
}

void Location::FrameBegin() {
    if (!running_) return;
    std::vector<GeoPoint> fixes;
    if (source_) fixes = source_->Poll(clock_.unscaledTime);
    fixes.insert(fixes.end(), pushed_.begin(), pushed_.end());
    pushed_.clear();
    // Checked after the poll and the clear, so positions that arrive while disabled are discarded,
    // not reported in a burst on enabling.
    if (!enabled_) return;
    for (GeoPoint fix : fixes) Report(fix);
}

void Location::Report(GeoPoint point) {
    if (!Finite(point)) return;
    // Measured from the last reported position, so small steps add up: with a distance of 10 and
    // steps of 4 m in a line, the third step is reported at 12 m.
    if (last_ && updateDistance > 0 &&
        DistanceMetres({last_->x, last_->y}, point) < static_cast<double>(updateDistance))
        return;
    engine::Vector2 position{static_cast<float>(point.lon), static_cast<float>(point.lat)};
    // Set before the event, so a listener that reads lastPosition sees the new value.
    last_ = position;
    onLocationChanged.Invoke(position);
}

double DistanceMetres(GeoPoint a, GeoPoint b) {
    constexpr double kEarthRadius = 6371008.8;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    double dLat = (b.lat - a.lat) * kRad;
    double dLon = (b.lon - a.lon) * kRad;
    double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(a.lat * kRad) * std::cos(b.lat * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift h just above 1, where asin would give NaN.
    return 2 * kEarthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace platform
