// Route::ParseNmea: positions from the RMC sentences of an NMEA 0183 log (valid fixes only), or from its
// GGA sentences when it has no RMC. A sentence with a wrong checksum is skipped, as a receiver would.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/location/Route.h"
#include "platform/location/TextFields.h"

namespace platform {
namespace {

bool ChecksumOk(std::string_view sentence) {
    size_t star = sentence.find('*');
    if (star == std::string_view::npos) return true;  // a sentence without a checksum is accepted
    unsigned sum = 0;
    for (size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    std::string given(sentence.substr(star + 1, 2));
    char* end = nullptr;
    unsigned long expected = std::strtoul(given.c_str(), &end, 16);
    return given.size() == 2 && end && *end == '\0' && expected == sum;
}

// "ddmm.mmmm" (or "dddmm.mmmm") with its hemisphere letter, at most `limit` degrees either way.
std::optional<double> Degrees(std::string_view value, std::string_view hemisphere, double limit) {
    auto raw = ParseNumber(value);
    // Checked before anything is truncated: a damaged log may hold any number.
    if (!raw || *raw < 0 || *raw > limit * 100) return std::nullopt;
    double degrees = std::floor(*raw / 100);
    double minutes = *raw - degrees * 100;
    if (minutes >= 60) return std::nullopt;
    double result = degrees + minutes / 60;
    if (hemisphere == "S" || hemisphere == "W") return -result;
    if (hemisphere == "N" || hemisphere == "E") return result;
    return std::nullopt;
}

// "hhmmss.ss" as seconds of the day.
std::optional<double> TimeOfDay(std::string_view value) {
    if (value.size() < 6) return std::nullopt;
    auto h = ParseNumber(value.substr(0, 2)), m = ParseNumber(value.substr(2, 2)),
         s = ParseNumber(value.substr(4));
    if (!h || !m || !s) return std::nullopt;
    return *h * 3600 + *m * 60 + *s;
}

struct Fix {
    GeoPoint position;
    std::optional<double> time;
};

std::optional<Fix> ParseSentence(const std::vector<std::string_view>& f, std::string_view type) {
    if (type == "RMC" && f.size() >= 10) {
        if (f[2] != "A") return std::nullopt;
        auto lat = Degrees(f[3], f[4], 90), lon = Degrees(f[5], f[6], 180);
        if (!lat || !lon) return std::nullopt;
        std::optional<double> time = TimeOfDay(f[1]);
        // The date (ddmmyy) makes times across midnight increase.
        if (time && f[9].size() == 6) {
            char iso[32];
            std::string d(f[9]);
            std::snprintf(iso, sizeof iso, "20%c%c-%c%c-%c%cT00:00:00Z", d[4], d[5], d[2], d[3], d[0], d[1]);
            if (auto midnight = ParseIsoTime(iso)) *time += *midnight;
        }
        return Fix{{*lon, *lat}, time};
    }
    if (type == "GGA" && f.size() >= 7) {
        if (f[6].empty() || f[6] == "0") return std::nullopt;
        auto lat = Degrees(f[2], f[3], 90), lon = Degrees(f[4], f[5], 180);
        if (!lat || !lon) return std::nullopt;
        return Fix{{*lon, *lat}, TimeOfDay(f[1])};
    }
    return std::nullopt;
}

}  // namespace

engine::Result<Route> Route::ParseNmea(std::string_view text) {
    Route rmc, gga;
    for (std::string_view line : SplitLines(text)) {
        line = TrimField(line);
        if (line.size() < 7 || line[0] != '$' || !ChecksumOk(line)) continue;
        std::string_view body = line.substr(1, line.find('*') - 1);
        auto fields = SplitFields(body, ',');
        std::string_view type = fields[0].size() >= 5 ? fields[0].substr(2, 3) : std::string_view{};
        auto fix = ParseSentence(fields, type);
        if (!fix) continue;
        (type == "RMC" ? rmc : gga).points.push_back({fix->position, fix->time});
    }
    if (rmc.points.empty() && gga.points.empty()) return engine::Error{"no valid RMC or GGA fix"};
    return rmc.points.empty() ? gga : rmc;
}

}  // namespace platform
