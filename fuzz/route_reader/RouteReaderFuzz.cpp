// A route file replayed by the location service, read as GPX, as an NMEA 0183 log and as CSV. Properties:
// reading fails only with an error text; every point read is a position on the globe (finite, latitude
// within +-90, longitude within +-180) with a finite time when it has one; a route has one time offset per
// point, never going back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/location/Route.h"

namespace {

void Check(const engine::Result<platform::Route>& route) {
    if (!route) {
        FUZZ_CHECK(!route.error().empty());
        return;
    }
    for (const platform::RoutePoint& point : route.value().points) {
        FUZZ_CHECK(std::isfinite(point.position.lat) && std::fabs(point.position.lat) <= 90);
        FUZZ_CHECK(std::isfinite(point.position.lon) && std::fabs(point.position.lon) <= 180);
        FUZZ_CHECK(!point.time || std::isfinite(*point.time));
    }
    std::vector<double> offsets = route.value().Offsets();
    FUZZ_CHECK(offsets.size() == route.value().points.size());
    for (size_t i = 1; i < offsets.size(); ++i) FUZZ_CHECK(offsets[i] >= offsets[i - 1]);
}

}  // namespace

FUZZ_SET_UP() {}

FUZZ_INPUT(text) {
    Check(platform::Route::ParseGpx(text));
    Check(platform::Route::ParseNmea(text));
    Check(platform::Route::ParseCsv(text));
}
