/*
 * Parses one line as JSON without exceptions and returns a position only when the class, the mode
 * and both coordinates pass; anything else gives nullopt.
 */
#include "platform/location/GpsdReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

std::optional<GeoPoint> ReadGpsdReport(std::string_view line) {
    nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
    // Malformed text parses to a discarded value, which is not an object. That is tested first
    // because value() throws on anything but an object.
    if (!report.is_object() || report.value("class", nlohmann::json()) != "TPV") return std::nullopt;
    const nlohmann::json mode = report.value("mode", nlohmann::json());
    const nlohmann::json lat = report.value("lat", nlohmann::json());
    const nlohmann::json lon = report.value("lon", nlohmann::json());
    if (!mode.is_number_integer() || mode.get<int64_t>() < 2 || !lat.is_number() || !lon.is_number())
        return std::nullopt;
    // Written so that NaN fails too.
    if (!(std::fabs(lat.get<double>()) <= 90) || !(std::fabs(lon.get<double>()) <= 180)) return std::nullopt;
    return GeoPoint{lon.get<double>(), lat.get<double>()};
}

}  // namespace platform
