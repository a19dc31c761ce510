// The location service and its sources on a hand-driven clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Time.h"
#include "platform/location/FixedSource.h"
#include "platform/location/Location.h"
#include "platform/location/MakeLocationSource.h"
#include "platform/location/Route.h"
#include "platform/location/RouteReplaySource.h"

namespace {

using platform::GeoPoint;
using platform::Location;

// A service on a clock the test moves, recording every reported position.
struct Rig {
    // `source` may be null. The tests that pass null feed positions in through `Push` instead.
    explicit Rig(std::unique_ptr<platform::LocationSource> source) : location(clock, std::move(source)) {
        // The listener captures `this`, so a `Rig` must stay where it was built; a copy or a move
        // would leave the listener pointing at the old object.
        location.onLocationChanged.AddListener([this](engine::Vector2 p) { reported.push_back(p); });
    }
    // Sets the clock to an absolute time, not a step, and runs a single frame. The tests look at
    // `reported` after this call because waiting positions are handed out in `FrameBegin`.
    void At(double seconds) {
        clock.unscaledTime = seconds;
        location.FrameBegin();
    }
    // Must stay declared before `location`, which is constructed with it: members are built in the
    // order of declaration.
    engine::Time clock;
    Location location;
    // Longitude is in x and latitude in y, in the order the reports arrived.
    std::vector<engine::Vector2> reported;
};

// A text that doesn't parse fails the test but still yields an empty route, so the caller goes on
// without reading the value of a failed result.
platform::Route Csv(const std::string& text) {
    auto route = platform::Route::ParseCsv(text);
    EXPECT_TRUE(route) << (route ? "" : route.error());
    return route ? route.value() : platform::Route{};
}

TEST(RouteReplay, ReportsEachPointWhenItsTimeComesAtTheChosenSpeed) {
    // Times 0, 10 and 30 s replayed twice as fast: due at 0, 5 and 15 s after the start.
    Rig rig(std::make_unique<platform::RouteReplaySource>(
        Csv("time,lat,lon\n100,-6.1,106.1\n110,-6.2,106.2\n130,-6.3,106.3\n"), 2.0));
    // The clock stands at 50 before the start, so the route has to be timed from `Start` and not
    // from zero. The last point, 30 s into the route, is due at 50 + 30 / 2 = 65.
    rig.At(50);
    rig.location.SetEnabled(true);
    rig.location.Start();
    struct Step {
        double at;
        size_t reported;
    };
    // Each due time is tried just before and exactly on it: 54.9 still gives one report, 55 gives
    // two. The jump to 500 shows that the replay ends with its last point and does not start over.
    for (Step step : {Step{50, 1}, {54.9, 1}, {55, 2}, {64.9, 2}, {65, 3}, {500, 3}}) {
        rig.At(step.at);
        EXPECT_EQ(rig.reported.size(), step.reported) << "at " << step.at;
    }
    ASSERT_EQ(rig.reported.size(), 3u);
    // The file has latitude before longitude, so x being 106.3 shows that the header decides which
    // column is which.
    EXPECT_FLOAT_EQ(rig.reported[2].x, 106.3f);
    EXPECT_FLOAT_EQ(rig.reported[2].y, -6.3f);
}

TEST(RouteReplay, PointsThatFallIntoOneFrameAreAllReportedInOrderAndUntimedRoutesStepBySecond) {
    // Without a header the first column is the longitude, and without times the points are due at
    // 0, 1 and 2 s.
    Rig rig(std::make_unique<platform::RouteReplaySource>(Csv("1,2\n3,4\n5,6\n"), 1.0));
    rig.location.SetEnabled(true);
    rig.location.Start();
    rig.At(0);
    EXPECT_EQ(rig.reported.size(), 1u);
    // Both remaining points, due at 1 and 2 s, have passed by 2.5. One frame must deliver the two
    // of them, not just the latest.
    rig.At(2.5);
    ASSERT_EQ(rig.reported.size(), 3u);
    EXPECT_EQ(rig.reported[1], (engine::Vector2{3, 4}));
    EXPECT_EQ(rig.reported[2], (engine::Vector2{5, 6}));
}

TEST(Location, ReportsOnlyWhileEnabledAndRunningAndHonoursTheUpdateDistance) {
    Rig rig(nullptr);
    // A push is accepted even though the service isn't running; whether it gets reported is
    // decided in the frame.
    ASSERT_TRUE(rig.location.Push(106.8, -6.2));
    rig.At(0);
    EXPECT_TRUE(rig.reported.empty()) << "not started";
    rig.location.Start();
    rig.At(1);
    EXPECT_TRUE(rig.reported.empty()) << "not enabled: the waiting push is dropped";
    rig.location.SetEnabled(true);
    rig.location.updateDistance = 100;
    ASSERT_TRUE(rig.location.Push(106.8, -6.2));
    rig.At(2);
    ASSERT_TRUE(rig.location.Push(106.8003, -6.2));  // about 33 m east: filtered
    rig.At(3);
    ASSERT_TRUE(rig.location.Push(106.802, -6.2));  // about 220 m from the last report
    rig.At(4);
    // The first push after enabling has no earlier report to be measured against and goes through.
    // The second is too close to it, and the third is the other report.
    ASSERT_EQ(rig.reported.size(), 2u);
    EXPECT_FLOAT_EQ(rig.reported[1].x, 106.802f);
    EXPECT_FLOAT_EQ(rig.location.lastPositionOrZero().x, 106.802f);
    rig.location.Stop();
    // `Push` still succeeds after `Stop`, since its result speaks for the degrees and not for
    // delivery. The count below must stay at 2.
    ASSERT_TRUE(rig.location.Push(1, 1));
    rig.At(5);
    EXPECT_EQ(rig.reported.size(), 2u);
}

TEST(Location, PushRejectsDegreesOutOfRange) {
    Rig rig(nullptr);
    // NAN needs its own case because every ordered comparison with it is false: a check that only
    // asks whether a value is too small or too large would let it through.
    for (auto [lon, lat] : {std::pair{181.0, 0.0}, {-180.5, 0.0}, {0.0, 90.1}, {0.0, -91.0}, {NAN, 0.0}})
        EXPECT_FALSE(rig.location.Push(lon, lat)) << lon << "," << lat;
}

TEST(FixedSource, ReportsAtStartAndOncePerIntervalSoLateListenersHearIt) {
    Rig rig(std::make_unique<platform::FixedSource>(GeoPoint{106.8272, -6.1754}, 1.0));
    rig.location.SetEnabled(true);
    rig.At(10);
    rig.location.Start();
    // The report at 15 stands for the whole gap since 11. Intervals that passed without a frame
    // are not made up for one by one.
    for (double t : {10.0, 10.5, 11.0, 11.2, 15.0}) rig.At(t);
    ASSERT_EQ(rig.reported.size(), 3u) << "at 10, 11 and once for the gap up to 15";
    EXPECT_FLOAT_EQ(rig.reported[0].y, -6.1754f);
}

TEST(Route, ReadsGpxNmeaAndCsv) {
    const char* gpx = R"(<?xml version="1.0"?><gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
      <trk><trkseg>
        <trkpt lat="-6.1754" lon="106.8272"><time>2024-03-05T14:20:00Z</time></trkpt>
        <trkpt lat="-6.1760" lon="106.8280"><time>2024-03-05T14:20:07.5Z</time></trkpt>
      </trkseg></trk><wpt lat="1" lon="1"/></gpx>)";
    auto fromGpx = platform::Route::ParseGpx(gpx);
    ASSERT_TRUE(fromGpx) << fromGpx.error();
    ASSERT_EQ(fromGpx.value().points.size(), 2u) << "track points win over waypoints";
    EXPECT_DOUBLE_EQ(fromGpx.value().points[1].position.lon, 106.828);
    // Offsets are seconds from the first point, fractions included: 14:20:07.5 less 14:20:00 is
    // 7.5.
    EXPECT_DOUBLE_EQ(fromGpx.value().Offsets()[1], 7.5);

    // The second RMC has a wrong checksum, the third no valid fix.
    const char* nmea =
        "$GPRMC,142000,A,0610.524,S,10649.632,E,0.0,0.0,050324,,*0E\n"
        "$GPRMC,142001,A,0610.600,S,10649.700,E,0.0,0.0,050324,,*00\n"
        "$GPRMC,142002,V,0610.600,S,10649.700,E,0.0,0.0,050324,,\n"
        "$GPRMC,142003,A,0610.700,S,10649.800,W,0.0,0.0,050324,,\n";
    auto fromNmea = platform::Route::ParseNmea(nmea);
    ASSERT_TRUE(fromNmea) << fromNmea.error();
    // The first and the last sentence remain. The last has no checksum at all, which is accepted,
    // whereas a wrong one discards the sentence.
    ASSERT_EQ(fromNmea.value().points.size(), 2u);
    // NMEA puts degrees and minutes in one number: 0610.524 is 6 degrees and 10.524 minutes, 6 +
    // 10.524 / 60 = 6.1754, negative for S. Likewise 10649.632 gives 106 + 49.632 / 60 = 106.8272.
    EXPECT_NEAR(fromNmea.value().points[0].position.lat, -6.1754, 1e-9);
    EXPECT_NEAR(fromNmea.value().points[0].position.lon, 106.8272, 1e-9);
    EXPECT_LT(fromNmea.value().points[1].position.lon, 0);
    // The sentences dropped in between don't shift the time: 14:20:03 is 3 s after the first
    // point.
    EXPECT_DOUBLE_EQ(fromNmea.value().Offsets()[1], 3);

    auto fromCsv = platform::Route::ParseCsv("latitude;x\n");
    EXPECT_FALSE(fromCsv) << "a header without lon and lat";
    auto badLine = platform::Route::ParseCsv("lon,lat\n106,-6\n106,north\n");
    ASSERT_FALSE(badLine);
    EXPECT_NE(badLine.error().find("line 3"), std::string::npos) << badLine.error();
}

// A damaged log may hold any number where a coordinate belongs; only a position on the globe is a fix.
TEST(Route, NmeaCoordinatesBeyondTheGlobeAreNoFix) {
    // The accepted cases sit exactly on the limits, 90 and 180 degrees. 9000.001 is only a
    // thousandth of a minute past the pole and already no fix.
    struct Case {
        const char* lat;
        const char* lon;
        bool fix;
    } cases[] = {
        {"9000.000,N", "18000.000,E", true},  {"9000.000,S", "18000.000,W", true},
        {"9000.001,N", "10649.632,E", false}, {"0610.524,S", "18000.001,E", false},
        {"9100.000,N", "10649.632,E", false}, {"1e28,S", "10649.632,E", false},
        {"0610.524,S", "1e28,W", false},      {"0610.524,S", "1e308,E", false},
    };
    for (const Case& c : cases) {
        std::string line = std::string("$GPRMC,142000,A,") + c.lat + "," + c.lon + ",0.0,0.0,050324,,\n";
        auto route = platform::Route::ParseNmea(line);
        // The line is the whole log, so refusing its position leaves no point, and a log without
        // points is an error rather than an empty route.
        EXPECT_EQ(route.ok(), c.fix) << line;
        if (route && c.fix) {
            // These values hold because each accepted case is a limit; an accepted case inside the
            // range would need its own expected position.
            EXPECT_DOUBLE_EQ(std::fabs(route.value().points[0].position.lat), 90) << line;
            EXPECT_DOUBLE_EQ(std::fabs(route.value().points[0].position.lon), 180) << line;
        }
    }
}

TEST(MakeLocationSource, ReadsTheSetting) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("location-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the route is completely
    // written before a source reads it.
    std::ofstream(dir / "route.csv") << "106.8,-6.2\n106.9,-6.3\n";
    std::string route = (dir / "route.csv").string();
    struct Case {
        std::string setting;
        bool ok;
        std::string described;  // start of Describe(); "" for no source
    };
    for (const Case& c : std::vector<Case>{{"", true, ""},
                                           {"none", true, ""},
                                           {"gpsd", true, "gpsd localhost:2947"},
                                           {"gpsd:10.0.0.2:3000", true, "gpsd 10.0.0.2:3000"},
                                           {"gpsd:nope", false, ""},
                                           {"fixed:106.8272,-6.1754", true, "fixed 106.827200,-6.175400"},
                                           {"fixed:106.8", false, ""},
                                           {"fixed:200,0", false, ""},
                                           {"replay:" + route, true, "replay route.csv x1"},
                                           {"replay@2.5:" + route, true, "replay route.csv x2.5"},
                                           {"replay@0:" + route, false, ""},
                                           {"replay:" + (dir / "missing.gpx").string(), false, ""},
                                           {"satellite", false, ""}}) {
        auto source = platform::MakeLocationSource(c.setting);
        ASSERT_EQ(source.ok(), c.ok) << c.setting;
        if (!c.ok) continue;
        // No source is a valid outcome, a null pointer in a successful result, and must not be
        // dereferenced. For the others, `rfind` from position 0 can match only at the very start,
        // so `Describe` may say more after the expected text.
        if (c.described.empty())
            EXPECT_EQ(source.value(), nullptr) << c.setting;
        else
            EXPECT_EQ(source.value()->Describe().rfind(c.described, 0), 0u)
                << c.setting << " -> " << source.value()->Describe();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
