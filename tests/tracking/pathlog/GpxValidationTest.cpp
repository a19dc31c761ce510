// Saved tracks read by tools of other makers: each must satisfy the published GPX 1.1 schema as written
// (xmllint), and gpsbabel must find every waypoint with its coordinates, its description and its time. Two
// tracks: one recorded and saved by the path logger as order tracking does, and one with chosen times and
// coordinates at the edges of the earth. The schema file comes from scripts/setup; without it, or without
// the tools, the test is skipped and says so.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/StoreFixture.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"

namespace korvane::main {
namespace {

using namespace std::chrono;
using platform::GeoPoint;

std::string SchemaFile() {
    if (const char* set = std::getenv("FIELDSALES_GPX_XSD")) return set;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string base = cache ? cache : std::string(home ? home : "") + "/.cache";
    return base + "/fieldsales/gpx/Topografix_gpx11.xsd";
}

bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0;
}

// A waypoint as the tools should find it. Times as gpsbabel writes them, "yyyy/MM/dd,HH:mm:ss" in UTC;
// a recorded point's time is known only to lie between two instants.
struct Expected {
    double lat;
    double lon;
    std::string description;
    std::string earliest;
    std::string latest;
};

std::string BabelTime(GpxDocument::Time time) {
    // "2024-03-05T07:20:00Z" -> "2024/03/05,07:20:00"
    std::string text = GpxDocument::TimeText(time);
    text[4] = text[7] = '/';
    text[10] = ',';
    text.pop_back();
    return text;
}

class GpxValidationTest : public account_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine->application().info.version = "2.4.1";
        MapsLogsPath::Configure({"support@lumbra.example", "https://lumbra.example/domity"});
    }

    // Three points recorded and saved by the logger, decoded into a plain GPX file; its path.
    std::string RecordedGpx(std::vector<Expected>& expected) {
        auto& logger = engine::GameObject::Create("Logger").AddComponent<MapsLogsPath>();
        logger.Init();
        // Reported in single precision; written as the floats' own texts, these decimals.
        const GeoPoint points[] = {{106.8, -6.2}, {106.81, -6.21}, {-0.1276, 51.5072}};
        const std::string earliest = BabelTime(system_clock::now());
        for (GeoPoint p : points) {
            const engine::Vector2 reported{static_cast<float>(p.lon), static_cast<float>(p.lat)};
            EXPECT_TRUE(
                logger.AddLocation("Record " + std::to_string(logger.Count() + 1), reported, "sales").ok());
        }
        const std::string latest = BabelTime(system_clock::now());
        EXPECT_TRUE(logger.Save("validation").ok());
        int number = 0;
        for (GeoPoint p : points)
            expected.push_back({p.lat, p.lon, "Record " + std::to_string(++number), earliest, latest});
        auto xml = TrackFile::Load("validation");
        EXPECT_TRUE(xml.ok());
        return Write("recorded.gpx", xml ? xml.value() : "");
    }

    // A document made as the logger makes one, with chosen times; its path.
    std::string TimedGpx(std::vector<Expected>& expected) {
        auto document = MapsLogsPath::NewGPX("Domity");
        document->AddLink("https://lumbra.example/domity", "Domity");
        struct Point {
            double lat, lon;
            GpxDocument::Time time;
        };
        const std::vector<Point> points = {
            {-6.1732001304626465, 106.827362, sys_days{2024y / March / 5} + 7h + 20min},
            {-90, -180, sys_days{2024y / December / 31} + 23h + 59min + 59s},
            {90, 179.9999999, sys_days{2024y / February / 29}},
            {1e-8, -1e-8, sys_days{2025y / January / 1} + 500ms},
        };
        for (const Point& p : points) {
            const std::string description = "Record " + std::to_string(document->Count() + 1);
            EXPECT_TRUE(
                document->AddWaypoint({p.lon, p.lat}, description, {{"sales", description + "_0"}}, p.time)
                    .ok());
            expected.push_back({p.lat, p.lon, description, BabelTime(p.time), BabelTime(p.time)});
        }
        document->SetBounds(*document->ComputeBounds());
        return Write("timed.gpx", document->Serialize());
    }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dataDir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // Both tracks, each with what the tools should find in it.
    struct Track {
        const char* name;
        std::string path;
        std::vector<Expected> points;
    };
    std::vector<Track> Tracks() {
        std::vector<Track> tracks(2);
        tracks[0].name = "recorded";
        tracks[0].path = RecordedGpx(tracks[0].points);
        tracks[1].name = "timed";
        tracks[1].path = TimedGpx(tracks[1].points);
        return tracks;
    }
};

TEST_F(GpxValidationTest, GpsbabelReadsEveryWaypointWithItsPositionDescriptionAndTime) {
    if (!Have("gpsbabel")) GTEST_SKIP() << "gpsbabel is not installed";
    for (const Track& track : Tracks()) {
        SCOPED_TRACE(track.name);
        std::string csv = dataDir + "/" + track.name + ".csv";
        // utc=0: times in UTC, whatever the machine's zone.
        ASSERT_EQ(std::system(
                      ("gpsbabel -i gpx -f '" + track.path + "' -o unicsv,utc=0 -F '" + csv + "' 2>/dev/null")
                          .c_str()),
                  0);
        std::istringstream rows(ReadRaw(csv));
        std::string line;
        auto next = [&] {
            if (!std::getline(rows, line)) return false;
            if (!line.empty() && line.back() == '\r') line.pop_back();  // unicsv ends lines with CR LF
            return true;
        };
        next();
        // With no name of its own a waypoint is named by its description.
        EXPECT_EQ(line, "No,Latitude,Longitude,Name,Date,Time");
        size_t count = 0;
        while (next()) {
            SCOPED_TRACE(line);
            ASSERT_LT(count, track.points.size());
            const Expected& want = track.points[count++];
            int number = 0;
            double lat = 0, lon = 0;
            char name[64] = {}, date[16] = {}, time[16] = {};
            ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,\"%63[^\"]\",%15[^,],%15s", &number, &lat, &lon,
                                  name, date, time),
                      6);
            // unicsv writes six decimals.
            EXPECT_NEAR(lat, want.lat, 5e-7);
            EXPECT_NEAR(lon, want.lon, 5e-7);
            EXPECT_EQ(std::string(name), want.description);
            const std::string when = std::string(date) + "," + time;
            EXPECT_GE(when, want.earliest);
            EXPECT_LE(when, want.latest);
        }
        EXPECT_EQ(count, track.points.size());
    }
}

TEST_F(GpxValidationTest, TheDocumentSatisfiesTheGpx11SchemaAsWritten) {
    if (!Have("xmllint")) GTEST_SKIP() << "xmllint is not installed";
    if (!std::filesystem::exists(SchemaFile())) GTEST_SKIP() << "no GPX 1.1 schema at " << SchemaFile();
    for (const Track& track : Tracks()) {
        SCOPED_TRACE(track.name);
        std::string errors = dataDir + "/xmllint.txt";
        int status = std::system(
            ("xmllint --noout --schema '" + SchemaFile() + "' '" + track.path + "' 2>'" + errors + "'")
                .c_str());
        EXPECT_EQ(status, 0) << ReadRaw(errors);
    }
}

}  // namespace
}  // namespace korvane::main
