// One line of the gpsd daemon's JSON as the gpsd source reads it (libgps only connects; its own reader never
// returns from some lines). Properties: every line is read in bounded time; a fix is a position on the
// globe, and only a "TPV" line carries one.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/location/GpsdReport.h"

FUZZ_INPUT(line) {
    auto fix = platform::ReadGpsdReport(line);
    if (!fix) return;
    FUZZ_CHECK(std::fabs(fix->lat) <= 90 && std::fabs(fix->lon) <= 180);
    FUZZ_CHECK(line.find("\"TPV\"") != std::string_view::npos);
}
