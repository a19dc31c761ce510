/*
 * Turns the setting text into a source that is not yet opened. The text is cut at its first colon
 * into a kind and a rest, and a helper for that kind checks the rest and answers a malformed one
 * with the expected form. A replay route is read and parsed here, while gpsd is contacted only at
 * Open. A null source is a successful result meaning no device, so a caller must test the result
 * and the pointer separately.
 */
#include "platform/location/MakeLocationSource.h"

#include <filesystem>

#include "platform/location/FixedSource.h"
#include "platform/location/GpsdSource.h"
#include "platform/location/RouteReplaySource.h"
#include "platform/location/TextFields.h"

namespace platform {
namespace {

using SourceResult = engine::Result<std::unique_ptr<LocationSource>>;

SourceResult Gpsd(std::string_view rest) {
    std::string host = "localhost", port = "2947";
    if (!rest.empty()) {
        // Cut at the last colon, so a host may contain colons itself: "::1:2947" gives host "::1"
        // and port "2947". An empty host or port is refused.
        size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size())
            return engine::Error{"location_source gpsd wants gpsd:HOST:PORT"};
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    return std::unique_ptr<LocationSource>(std::make_unique<GpsdSource>(host, port));
}

SourceResult Fixed(std::string_view rest) {
    auto parts = SplitFields(rest, ',');
    auto lon = parts.size() == 2 ? ParseNumber(TrimField(parts[0])) : std::nullopt;
    auto lat = parts.size() == 2 ? ParseNumber(TrimField(parts[1])) : std::nullopt;
    if (!lon || !lat || *lon < -180 || *lon > 180 || *lat < -90 || *lat > 90)
        return engine::Error{"location_source fixed wants fixed:LON,LAT in degrees"};
    return std::unique_ptr<LocationSource>(std::make_unique<FixedSource>(GeoPoint{*lon, *lat}));
}

SourceResult Replay(std::string_view speedText, std::string_view file) {
    double speed = 1;
    if (!speedText.empty()) {
        auto parsed = ParseNumber(speedText);
        if (!parsed || *parsed <= 0) return engine::Error{"location_source replay speed must be above 0"};
        speed = *parsed;
    }
    if (file.empty()) return engine::Error{"location_source replay wants replay:FILE"};
    auto route = Route::Load(std::string(file));
    if (!route) return engine::Error{"location_source: " + route.error()};
    std::string name = std::filesystem::path(file).filename().string();
    return std::unique_ptr<LocationSource>(
        std::make_unique<RouteReplaySource>(std::move(route.value()), speed, name));
}

}  // namespace

SourceResult MakeLocationSource(std::string_view setting) {
    setting = TrimField(setting);
    if (setting.empty() || setting == "none") return std::unique_ptr<LocationSource>();
    size_t colon = setting.find(':');
    // Without a colon the count is npos and the whole text becomes the kind, so a bare "gpsd"
    // arrives with an empty rest and gets the defaults.
    std::string_view kind = setting.substr(0, colon);
    std::string_view rest = colon == std::string_view::npos ? "" : setting.substr(colon + 1);
    if (kind == "gpsd") return Gpsd(rest);
    if (kind == "fixed") return Fixed(rest);
    if (kind == "replay") return Replay("", rest);
    if (kind.starts_with("replay@")) return Replay(kind.substr(7), rest);
    return engine::Error{"location_source names no known source: " + std::string(setting) +
                         " (use gpsd, fixed:LON,LAT, replay:FILE or replay@SPEED:FILE)"};
}

}  // namespace platform
