/*
 * Loads a recorded route, parses the CSV form and turns the points' times into offsets from the
 * start. Load reads the whole file, picks a parser by extension and puts the path in front of the
 * parser's error. Times stay optional for each point, and Offsets decides at the end whether they
 * can be used.
 */
#include "platform/location/Route.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/location/TextFields.h"

namespace platform {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters for non-ASCII bytes: plain char may be negative, and tolower is undefined
    // for such values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Both ends are allowed. Comparisons with NaN are false, so NaN counts as out of range.
bool InRange(GeoPoint p) { return p.lon >= -180 && p.lon <= 180 && p.lat >= -90 && p.lat <= 90; }

struct CsvColumns {
    int lon = 0;
    int lat = 1;
    int time = 2;
};

// A header names the columns; a first line of numbers is data in the default order.
std::optional<CsvColumns> HeaderColumns(const std::vector<std::string_view>& cells) {
    // -1 marks a column not seen; lon and lat are required, time is not.
    CsvColumns columns{-1, -1, -1};
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        std::string name = Lower(TrimField(cells[i]));
        if (name == "lon" || name == "lng" || name == "longitude") columns.lon = i;
        if (name == "lat" || name == "latitude") columns.lat = i;
        if (name == "time" || name == "seconds" || name == "timestamp") columns.time = i;
    }
    if (columns.lon < 0 || columns.lat < 0) return std::nullopt;
    return columns;
}

std::optional<double> CellTime(std::string_view cell) {
    cell = TrimField(cell);
    if (cell.empty()) return std::nullopt;
    // A number is tried first, so "12.5" means 12.5 seconds; other text must be an ISO time, or
    // the point has no time.
    if (auto number = ParseNumber(cell)) return number;
    return ParseIsoTime(cell);
}

}  // namespace

std::vector<double> Route::Offsets() const {
    std::vector<double> offsets(points.size());
    // One missing or backward time switches the whole route to one second per point; equal times
    // are accepted. Times 100, 103 and 110 give 0, 3 and 10; with the second one missing the
    // result is 0, 1 and 2.
    bool timed = !points.empty() && std::all_of(points.begin(), points.end(),
                                                [](const RoutePoint& p) { return p.time.has_value(); });
    for (size_t i = 1; timed && i < points.size(); ++i)
        if (*points[i].time < *points[i - 1].time) timed = false;
    for (size_t i = 0; i < points.size(); ++i)
        offsets[i] = timed ? *points[i].time - *points[0].time : static_cast<double>(i);
    return offsets;
}

engine::Result<Route> Route::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{"cannot read the route file " + path};
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    std::string extension = Lower(std::filesystem::path(path).extension().string());
    engine::Result<Route> route =
        extension == ".gpx"   ? ParseGpx(text)
        : extension == ".csv" ? ParseCsv(text)
        : (extension == ".nmea" || extension == ".nmea0183" || extension == ".log" || extension == ".txt")
            ? ParseNmea(text)
            : engine::Result<Route>(engine::Error{"unknown route format (use .gpx, .nmea or .csv)"});
    if (!route) return engine::Error{path + ": " + route.error()};
    // A CSV file of comments or a lone header parses without error, so emptiness is checked here;
    // a route from Load has at least one point.
    if (route.value().points.empty()) return engine::Error{path + ": the route has no positions"};
    return route;
}

engine::Result<Route> Route::ParseCsv(std::string_view text) {
    Route route;
    CsvColumns columns;
    int lineNumber = 0;
    for (std::string_view line : SplitLines(text)) {
        ++lineNumber;
        if (TrimField(line).empty() || TrimField(line).front() == '#') continue;
        auto cells = SplitFields(line, ',');
        if (route.points.empty() && lineNumber == 1 && !ParseNumber(TrimField(cells[0]))) {
            auto header = HeaderColumns(cells);
            if (!header) return engine::Error{"line 1: the header names no lon and lat columns"};
            columns = *header;
            continue;
        }
        // A short row or the index -1 reads as empty text, which is an error for a coordinate but
        // not for a time.
        auto cell = [&](int i) { return i >= 0 && i < static_cast<int>(cells.size()) ? cells[i] : ""; };
        auto lon = ParseNumber(TrimField(cell(columns.lon)));
        auto lat = ParseNumber(TrimField(cell(columns.lat)));
        if (!lon || !lat || !InRange({*lon, *lat}))
            return engine::Error{"line " + std::to_string(lineNumber) + ": not a longitude and latitude"};
        route.points.push_back({{*lon, *lat}, CellTime(cell(columns.time))});
    }
    return route;
}

std::optional<double> ParseIsoTime(std::string_view text) {
    // yyyy-mm-ddThh:mm:ss[.fff][Z|+hh:mm|-hh:mm]
    if (text.size() < 19 || (text[10] != 'T' && text[10] != ' ')) return std::nullopt;
    auto field = [&](size_t at, size_t length) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + length, value);
        if (ec != std::errc{} || end != text.data() + at + length) return std::nullopt;
        return value;
    };
    auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    std::tm tm{};
    tm.tm_year = *year - 1900;
    tm.tm_mon = *month - 1;
    tm.tm_mday = *day;
    tm.tm_hour = *hour;
    tm.tm_min = *minute;
    tm.tm_sec = *second;
    // timegm takes the fields as UTC; mktime would apply the machine's own time zone.
    double seconds = static_cast<double>(timegm(&tm));
    size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (auto fraction = ParseNumber(text.substr(at, end - at))) seconds += *fraction;
        at = end;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-') && text.size() >= at + 6) {
        auto oh = field(at + 1, 2), om = field(at + 4, 2);
        if (!oh || !om) return std::nullopt;
        // Local time ahead of UTC shows a later hour, so a plus offset is subtracted:
        // 14:20:00+07:00 takes off 25200 seconds and gives 07:20:00 UTC.
        double offset = *oh * 3600.0 + *om * 60.0;
        seconds += text[at] == '+' ? -offset : offset;
    }
    return seconds;
}

}  // namespace platform
