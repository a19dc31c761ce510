// The GPX document on its own: the text of coordinates and times, the order of a waypoint's children, and
// points that read back as the document holds them.

#include <gtest/gtest.h>

#include <chrono>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tracking/pathlog/GpxDocument.h"

namespace korvane::main {
namespace {

using namespace std::chrono;
using platform::GeoPoint;

// Checks how a GPX document turns coordinates and times into text, and that its points equal what
// that text reads back as. The first tests call the static text functions directly with tables of
// values; the later ones build documents from the metadata below, add waypoints and inspect the
// XML tree. The last one also sends a document through Serialize and Parse and compares the points
// and bounds of both sides. Bounds are computed after the waypoints are added and set before
// serializing, so that they are part of the text.
GpxMetadata Metadata() {
    return {"Domity", "2.4.1", "Lumbra Studio", "support", "lumbra.example", "Domity", 2024};
}

TEST(GpxDocumentTest, CoordinatesAreTheShortestTextOfAtMostSevenDecimals) {
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    // A widened float is recognised and written as the float's own shortest text. -6.1732f widens
    // to -6.1732001304626465, which plain rounding to seven decimals would turn into -6.1732001.
    // Where the float's text is itself longer than seven decimals, rounding still applies:
    // 0.00012345678 becomes 0.0001235. Values that round to zero lose their sign, so "-0" is never
    // expected.
    const std::vector<Case> cases = {
        {"a double with fewer decimals", -6.1732, "-6.1732"},
        {"a whole degree", 106, "106"},
        {"seven decimals", 106.8273456, "106.8273456"},
        {"eight decimals, rounded", 106.82734567, "106.8273457"},
        {"eight decimals, rounded down", -6.17320004, "-6.1732"},
        {"a double's binary noise", 106.80000000000001, "106.8"},
        {"a float widened", static_cast<double>(-6.1732f), "-6.1732"},
        {"a float widened, written out", -6.1732001304626465, "-6.1732"},
        {"a float east", static_cast<double>(106.827362f), "106.82736"},
        {"a float whose own text is longer", static_cast<double>(0.00012345678f), "0.0001235"},
        {"the eastern edge", 180, "180"},
        {"the western edge", -180, "-180"},
        {"the north pole", 90, "90"},
        {"the south pole", -90, "-90"},
        {"below the last decimal", 1e-8, "0"},
        {"below the last decimal, negative", -1e-8, "0"},
        {"negative zero", -0.0, "0"},
        {"the last decimal, without an exponent", 1e-7, "0.0000001"},
        {"the last decimal, negative", -0.0000001, "-0.0000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GpxDocument::CoordinateText(c.value), c.text);
    }
}

TEST(GpxDocumentTest, TimesAreUtcToTheSecond) {
    struct Case {
        const char* name;
        GpxDocument::Time time;
        const char* text;
    };
    const sys_days march5 = 2024y / March / 5;
    // The 999 ms case separates dropping from rounding: rounding would give 07:20:01. The last
    // second of the year shows that nothing spills over into the next one.
    const std::vector<Case> cases = {
        {"morning", march5 + 7h + 20min, "2024-03-05T07:20:00Z"},
        {"the last second of a year", sys_days{2024y / December / 31} + 23h + 59min + 59s,
         "2024-12-31T23:59:59Z"},
        {"a leap day", sys_days{2024y / February / 29}, "2024-02-29T00:00:00Z"},
        {"a fraction is dropped, not rounded", march5 + 7h + 20min + 999ms, "2024-03-05T07:20:00Z"},
        {"the epoch", sys_days{1970y / January / 1}, "1970-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GpxDocument::TimeText(c.time), c.text);
    }
}

TEST(GpxDocumentTest, AWaypointCarriesItsTimeBeforeItsDescription) {
    GpxDocument document(Metadata());
    const GpxDocument::Time recorded = sys_days{2024y / March / 5} + 7h + 20min;
    ASSERT_TRUE(document.AddWaypoint({106.8, -6.2}, "Record 1", {{"sales", "Record 1_0"}}, recorded).ok());
    // The document writes whole seconds. An entry added at 07:20:00.9 reads 07:20:00, so the lower
    // bound is cut to the second too.
    const auto before = floor<seconds>(system_clock::now());
    ASSERT_TRUE(document.AddWaypoint({106.81, -6.21}, "Record 2", {}).ok());
    const auto after = system_clock::now();

    pugi::xml_node gpx = document.xml().child("gpx");
    EXPECT_STREQ(gpx.attribute("version").value(), "1.1");
    EXPECT_STREQ(gpx.attribute("creator").value(), "Domity 2.4.1");
    EXPECT_STREQ(gpx.child("metadata").child("extensions").child_value("log:app_version"), "2.4.1");
    std::vector<std::string> children;
    for (pugi::xml_node child : gpx.child("wpt").children()) children.push_back(child.name());
    // The GPX 1.1 schema defines a waypoint's children as a sequence, so a description written
    // before the time would make the file invalid even with the same content.
    EXPECT_EQ(children, (std::vector<std::string>{"time", "desc", "extensions"}));
    EXPECT_STREQ(gpx.child("wpt").child_value("time"), "2024-03-05T07:20:00Z");

    // Without a time, the time of adding.
    const std::string added = gpx.child("wpt").next_sibling("wpt").child_value("time");
    // Compared as text, which works because the format runs from year to second with fixed widths,
    // so alphabetical order is order in time.
    EXPECT_GE(added, GpxDocument::TimeText(before));
    EXPECT_LE(added, GpxDocument::TimeText(after));
}

TEST(GpxDocumentTest, AnAppWithoutAVersionWritesTheCreatorAlone) {
    GpxMetadata metadata = Metadata();
    metadata.version.clear();
    GpxDocument document(metadata);
    pugi::xml_node gpx = document.xml().child("gpx");
    EXPECT_STREQ(gpx.attribute("version").value(), "1.1");
    // No trailing space may remain where the version would have followed the name.
    EXPECT_STREQ(gpx.attribute("creator").value(), "Domity");
    // A missing pugixml node converts to false. The version was the extensions' reason to exist
    // here, so the whole element is left out, not written empty.
    EXPECT_FALSE(gpx.child("metadata").child("extensions"));
}

// The document holds its points as their text reads back, so a saved track and the recorded one agree to
// the bit, and bounds computed from the points hold them as written.
TEST(GpxDocumentTest, PointsAreHeldAsTheirTextReadsBack) {
    GpxDocument document(Metadata());
    const std::vector<GeoPoint> given = {{static_cast<double>(106.8f), static_cast<double>(-6.1732f)},
                                         {106.82734567, -6.17320004},
                                         {180, 90},
                                         {179.99999999, -90},
                                         {-180, 1e-8}};
    for (const GeoPoint& p : given) ASSERT_TRUE(document.AddWaypoint(p, "x", {}).ok());
    // Rounding comes before the wrap at the antimeridian: 179.99999999 first becomes 180 at seven
    // decimals and then -180, just like the exact 180. The schema allows -180 but excludes 180.
    EXPECT_EQ(document.Waypoints(),
              (std::vector<GeoPoint>{{106.8, -6.1732},
                                     {106.8273457, -6.1732},
                                     {-180, 90},  // the same meridian, as the schema has it
                                     {-180, -90},
                                     {-180, 0}}));
    // ComputeBounds returns an optional; dereferencing it is fine here because waypoints have been
    // added.
    document.SetBounds(*document.ComputeBounds());
    auto read = GpxDocument::Parse(document.Serialize());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value()->Waypoints(), document.Waypoints());
    EXPECT_EQ(read.value()->ComputeBounds(), document.ComputeBounds());
    pugi::xml_node bounds = read.value()->xml().child("gpx").child("metadata").child("bounds");
    // The largest longitude is 106.8273457 and not 180, because the points on the antimeridian are
    // held as -180 and count towards the minimum.
    EXPECT_STREQ(bounds.attribute("maxlon").value(), "106.8273457");
    EXPECT_STREQ(bounds.attribute("minlat").value(), "-90");

    // Only 180 itself is wrapped. A value beyond it is refused and not turned into -179.5.
    EXPECT_FALSE(document.AddWaypoint({180.5, 0}, "x", {}).ok())
        << "past the antimeridian is not on the earth";
}

}  // namespace
}  // namespace korvane::main
