// GPX text as the app reads it in a saved track file's decoded text (the replayed route files have the
// route_reader target). Properties: a track document's bounds hold every waypoint; a document written out
// reads back with the same waypoints.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "tracking/pathlog/GpxDocument.h"

namespace {

using korvane::main::GpxDocument;

void Track(std::string_view text) {
    auto parsed = GpxDocument::Parse(std::string(text));
    if (!parsed) {
        FUZZ_CHECK(!parsed.error().empty());
        return;
    }
    const GpxDocument& document = *parsed.value();
    auto bounds = document.ComputeBounds();
    FUZZ_CHECK(bounds.has_value() == (document.Count() > 0));
    for (const platform::GeoPoint& point : document.Waypoints()) {
        FUZZ_CHECK(std::isfinite(point.lat) && std::isfinite(point.lon));
        FUZZ_CHECK(point.lat >= bounds->minLat && point.lat <= bounds->maxLat);
        FUZZ_CHECK(point.lon >= bounds->minLon && point.lon <= bounds->maxLon);
    }
    auto again = GpxDocument::Parse(document.Serialize());
    if (!again) std::fprintf(stderr, "reading the written document: %s\n", again.error().c_str());
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value()->Count() == document.Count());
    for (size_t i = 0; i < document.Count(); ++i) {
        FUZZ_CHECK(again.value()->Waypoints()[i].lat == document.Waypoints()[i].lat);
        FUZZ_CHECK(again.value()->Waypoints()[i].lon == document.Waypoints()[i].lon);
    }
}

}  // namespace

FUZZ_SET_UP() {}

FUZZ_INPUT(text) { Track(text); }
