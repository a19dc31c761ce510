// The path logger: what a recorded document holds, the bounds, the track file and reading it back onto a
// map, in a private data directory.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <pugixml.hpp>
#include <regex>
#include <string>
#include <vector>

#include "account/DataSecure.h"
#include "account/LocalStorage.h"
#include "engine/Log.h"
#include "fixtures/StoreFixture.h"
#include "platform/map/MapView.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/StoredTextWriter.h"
#include "tracking/pathlog/TrackFile.h"

namespace korvane::main {
namespace {

using platform::GeoPoint;

// Each test records points through a MapsLogsPath, saves them under a key and then checks the
// stored file by decoding it independently with pugixml, or loads it back through Create or
// TrackFile. The order matters: Init must come before AddLocation, Save and Create, and a Save
// ends the recording until the next Init.
class MapsLogsPathTest : public account_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Static settings that end up in the metadata of the saved file, together with the
        // application version set below. They are in place before a test calls Init.
        MapsLogsPath::Configure({"support@lumbra.example", "https://lumbra.example/domity"});
        engine->application().info.version = "2.4.1";
        engine::GameObject& screen = engine::GameObject::Create("Screen");
        mapView = &engine::GameObject::Create("Map", &screen).AddComponent<platform::MapView>();
        logger = &screen.AddComponent<MapsLogsPath>();
    }

    // Records `points` (longitude, latitude) the way order tracking does.
    void Record(const std::vector<engine::Vector2>& points) {
        // The description follows the logger's own count, so numbering starts again at 1 after an
        // Init. An ok result does not mean that the point was kept: a logger that is not recording
        // also answers ok and its count stays as it was.
        for (engine::Vector2 p : points)
            ASSERT_TRUE(
                logger->AddLocation("Record " + std::to_string(logger->Count() + 1), p, "sales").ok());
    }

    // The saved file's XML, decoded from its Base64 content.
    pugi::xml_document SavedXml() {
        // On failure an empty document is returned. pugixml gives empty nodes for children that do
        // not exist, so the caller's lookups then fail as expectations and do not crash.
        pugi::xml_document xml;
        EXPECT_TRUE(logger->LastSavedFilePath().has_value());
        if (!logger->LastSavedFilePath()) return xml;
        auto decoded = quil::data::DataSecure::Decode(ReadRaw(*logger->LastSavedFilePath()));
        EXPECT_TRUE(decoded.ok());
        if (decoded) {
            EXPECT_TRUE(xml.load_string(decoded.value().c_str()));
        }
        return xml;
    }

    // Both components belong to their game objects, the fixture only points at them.
    platform::MapView* mapView = nullptr;
    MapsLogsPath* logger = nullptr;
};

TEST_F(MapsLogsPathTest, ARecordedPathIsSavedAsBase64GpxWithItsMetadata) {
    logger->Init("Domity", true);
    Record({{106.8f, -6.2f}, {106.81f, -6.21f}, {106.82f, -6.19f}});
    ASSERT_TRUE(logger->Save("2024-03-05 14:20:00").ok());
    // The key given to Save decides the file name, and PathOf must arrive at the same path, since
    // that is how a track is found again.
    EXPECT_EQ(*logger->LastSavedFilePath(), TrackFile::PathOf("2024-03-05 14:20:00"));
    EXPECT_EQ(logger->LastSavedFilePath()->rfind(Root() + "maps/tracks/", 0), 0u);

    pugi::xml_document xml = SavedXml();
    pugi::xml_node gpx = xml.child("gpx");
    // The schema's version on the root; the app's own after the creator and in the metadata.
    EXPECT_STREQ(gpx.attribute("version").value(), "1.1");
    EXPECT_STREQ(gpx.attribute("creator").value(), "Domity 2.4.1");
    pugi::xml_node meta = gpx.child("metadata");
    EXPECT_STREQ(meta.child("extensions").child_value("log:app_version"), "2.4.1");
    EXPECT_STREQ(meta.child("author").child_value("name"), "Lumbra Studio");
    // The single address passed to Configure is split at the @ into the id and domain attributes
    // that GPX asks for.
    EXPECT_STREQ(meta.child("author").child("email").attribute("id").value(), "support");
    EXPECT_STREQ(meta.child("author").child("email").attribute("domain").value(), "lumbra.example");
    EXPECT_STREQ(meta.child("copyright").attribute("author").value(), "Domity | Lumbra Studio");
    // Checked by its shape, so that the test does not depend on the year in which it runs.
    EXPECT_TRUE(std::regex_match(meta.child("copyright").child_value("year"), std::regex("20[0-9]{2}")));
    EXPECT_FALSE(meta.child("copyright").child("license"));
    EXPECT_STREQ(meta.child("link").attribute("href").value(), "https://lumbra.example/domity");
    EXPECT_STREQ(meta.child("link").child_value("text"), "Domity");
    // Values that were not given must leave no element at all, not an empty one.
    for (const char* absent : {"name", "desc", "time", "keywords"})
        EXPECT_FALSE(meta.child(absent)) << absent;
    EXPECT_FALSE(gpx.child("trk"));
    EXPECT_FALSE(gpx.child("rte"));

    int number = 0;
    for (pugi::xml_node wpt : gpx.children("wpt")) {
        std::string record = "Record " + std::to_string(++number);
        EXPECT_STREQ(wpt.child_value("desc"), record.c_str());
        pugi::xml_node extensions = wpt.child("extensions");
        // The element is named after the last argument of AddLocation: "sales" becomes log:sales,
        // and it must stand before log:created_at.
        EXPECT_EQ(std::string(extensions.first_child().name()), "log:sales") << "nodeName element first";
        EXPECT_EQ(extensions.child_value("log:sales"), record + "_0");
        EXPECT_TRUE(std::regex_match(extensions.child_value("log:created_at"),
                                     std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
        EXPECT_FALSE(wpt.child("ele"));
        EXPECT_TRUE(
            std::regex_match(wpt.child_value("time"), std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)")));
        EXPECT_EQ(std::string(wpt.first_child().name()), "time") << "the schema's order: time before desc";
    }
    // Without this count the loop above would also pass on a file with no waypoints.
    EXPECT_EQ(number, 3);
    // The single-precision position written as the float's own text, not its widened binary noise.
    EXPECT_STREQ(gpx.child("wpt").attribute("lon").value(), "106.8");
    EXPECT_STREQ(gpx.child("wpt").attribute("lat").value(), "-6.2");
}

TEST_F(MapsLogsPathTest, BoundsAreTheTrueExtremesOfThePoints) {
    // Points are given as longitude, latitude but bounds start with latitude. In the first case
    // the corners come from different points: -6.19 and 106.8 from the second, -6.25 and 106.85
    // from the third. Extremes that started from 0 would give a maximum latitude of 0 there.
    struct Case {
        const char* name;
        std::vector<engine::Vector2> points;
        GpxBounds bounds;  // minLat, minLon, maxLat, maxLon
    };
    // The points as written: the floats' own texts read back.
    const std::vector<Case> cases = {
        {"southern and eastern hemisphere",
         {{106.82f, -6.21f}, {106.8f, -6.19f}, {106.85f, -6.25f}},
         {-6.25, 106.8, -6.19, 106.85}},
        {"one point", {{106.8f, -6.2f}}, {-6.2, 106.8, -6.2, 106.8}},
        {"across both zero lines", {{-0.5f, 0.25f}, {0.75f, -0.125f}}, {-0.125, -0.5, 0.25, 0.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init starts an empty document, so the points of the previous case cannot widen the
        // bounds of this one.
        logger->Init();
        Record(c.points);
        ASSERT_TRUE(logger->Save(c.name).ok());
        pugi::xml_document xml = SavedXml();  // the nodes below live in it
        pugi::xml_node bounds = xml.child("gpx").child("metadata").child("bounds");
        // Exact comparison is right here: the shortest text of the float, such as "106.85", reads
        // back as the same double as the literal in the table.
        EXPECT_EQ(bounds.attribute("minlat").as_double(), c.bounds.minLat);
        EXPECT_EQ(bounds.attribute("minlon").as_double(), c.bounds.minLon);
        EXPECT_EQ(bounds.attribute("maxlat").as_double(), c.bounds.maxLat);
        EXPECT_EQ(bounds.attribute("maxlon").as_double(), c.bounds.maxLon);
    }
}

TEST_F(MapsLogsPathTest, RecordingFollowsTheStateOfTheLogger) {
    const std::string notInitialized = "MapsLogsPath.Init() must be executed first";
    // Setting the flag by hand is not enough: without Init there is no document to add to, and
    // AddLocation must say so.
    logger->startRecord = true;
    auto early = logger->AddLocation("Record 1", {106.8f, -6.2f}, "sales");
    ASSERT_FALSE(early.ok());
    EXPECT_NE(early.error().find(notInitialized), std::string::npos);
    auto earlySave = logger->Save("x");
    ASSERT_FALSE(earlySave.ok());
    EXPECT_NE(earlySave.error().find(notInitialized), std::string::npos);
    EXPECT_FALSE(logger->startRecord) << "Save ends recording even when it fails";

    // With false the logger is initialized but not armed, so AddLocation succeeds and drops the
    // point.
    logger->Init("Domity", false);
    Record({{106.8f, -6.2f}});
    EXPECT_EQ(logger->Count(), 0u) << "not armed";

    logger->Init();
    // Saving a path without points is a success that creates no file, so callers must look at
    // LastSavedFilePath before they use it.
    ASSERT_TRUE(logger->Save("empty").ok());
    EXPECT_FALSE(logger->LastSavedFilePath()) << "an empty path writes nothing";
    EXPECT_FALSE(std::filesystem::exists(TrackFile::PathOf("empty")));

    logger->Init();
    Record({{106.8f, -6.2f}});
    ASSERT_TRUE(logger->Save("first").ok());
    std::string saved = *logger->LastSavedFilePath();
    // Save has ended the recording but keeps the document, so the count stays at the one saved
    // point and does not drop to 0.
    Record({{106.9f, -6.3f}});
    EXPECT_EQ(logger->Count(), 1u) << "AddLocation after Save adds nothing";
    // Init clears the points but not the last saved path, which therefore still names "first"
    // after the empty save.
    logger->Init();
    ASSERT_TRUE(logger->Save("second").ok());
    EXPECT_EQ(*logger->LastSavedFilePath(), saved) << "an empty save keeps the last path";
}

// A track long enough to be written in many pieces holds exactly the Base64 of its XML, as a track written
// at once always did, and reads back point for point; a line-wrapped copy (as other encoders write) too.
TEST_F(MapsLogsPathTest, ALongTrackIsStoredAsTheBase64OfItsWholeText) {
    logger->Init();
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 12000; ++i)
        points.push_back(
            {106.8f + 0.00003f * static_cast<float>(i % 100), -6.2f - 0.00002f * static_cast<float>(i)});
    Record(points);
    ASSERT_TRUE(logger->Save("long").ok());
    const std::string stored = ReadRaw(*logger->LastSavedFilePath());
    // Checks that the track needs more than two pieces, otherwise the comparison below would not
    // cover the joins.
    ASSERT_GT(stored.size(), 2 * StoredTextWriter::kPiece) << "the case is real";
    // Base64 turns three bytes into four characters, so pieces must be cut at multiples of three
    // bytes. Any other cut would put padding or shifted characters in the middle of the text and
    // break this equality.
    EXPECT_EQ(stored, quil::data::DataSecure::Encode(logger->gpx()->Serialize()));

    std::string wrapped;
    // Adds a line break after every 76 characters, the line length MIME uses. WriteStored takes
    // text that is already Base64 and stores it as it is, while TrackFile::Save encodes what it is
    // given.
    for (size_t at = 0; at < stored.size(); at += 76) wrapped += stored.substr(at, 76) + "\n";
    ASSERT_TRUE(TrackFile::WriteStored("wrapped", wrapped).ok());
    for (const char* key : {"long", "wrapped"}) {
        SCOPED_TRACE(key);
        auto text = TrackFile::Load(key);
        ASSERT_TRUE(text.ok()) << text.error();
        auto read = GpxDocument::Parse(std::move(text.value()));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value()->Waypoints(), logger->gpx()->Waypoints());
    }
}

TEST_F(MapsLogsPathTest, ASaveThatCannotBeWrittenFailsAndKeepsTheOldTrack) {
    logger->Init();
    Record({{106.8f, -6.2f}});
    ASSERT_TRUE(logger->Save("kept").ok());
    const std::string path = *logger->LastSavedFilePath();
    // The bytes of the good track are the reference for the check that a failed save under the
    // same key leaves it alone.
    const std::string before = ReadRaw(path);
    logger->Init();
    // More than one piece of stored text, so that the write fails while the document is still being written.
    std::vector<engine::Vector2> points(6000, {106.9f, -6.3f});
    Record(points);

    // A file size limit makes the write itself fail, even for root, which ignores permissions.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that Save can report.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit keeps its value, so the old soft limit can be
    // set again without special rights.
    rlimit small{before.size() + 4096, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Save is the only step that runs under the limit. Limit and signal handler are put back
    // before the first check, because a failing ASSERT leaves the test at once and would otherwise
    // pass them on to later tests.
    auto result = logger->Save("kept");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("Cannot write " + path), std::string::npos) << result.error();
    EXPECT_TRUE(engine::Log::Contains("MapsLogsPath: Cannot write"));
    EXPECT_EQ(ReadRaw(path), before);
    // The call returns how many leftovers it removed, so 0 means that the failed save had already
    // cleaned up after itself.
    EXPECT_EQ(quil::LocalStorage::RemoveStaleTemporaryFiles(), 0u) << "the temporary file is gone";
}

TEST_F(MapsLogsPathTest, CreateDrawsASavedTrackAndCentresOnItsFirstPoint) {
    logger->Init();
    Record({{106.8f, -6.2f}, {106.81f, -6.21f}});
    ASSERT_TRUE(logger->Save("track").ok());

    // The viewer is a second component on an object of its own and shares nothing with the logger
    // but the stored file, yet it must find the map and draw on it.
    auto& viewer = engine::GameObject::Create("Viewer").AddComponent<MapsLogsPath>();
    // Create needs an initialized component, but reading a track must not arm recording;
    // startRecord is checked further down.
    viewer.Init("Domity", false);
    viewer.Create("track");
    ASSERT_EQ(mapView->lines().size(), 1u);
    const platform::MapLine& line = *mapView->lines().front();
    EXPECT_EQ(line.points(), (std::vector<GeoPoint>{{106.8, -6.2}, {106.81, -6.21}}));
    EXPECT_EQ(line.color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(line.width(), 3.5f);
    EXPECT_EQ(mapView->position(), (GeoPoint{106.8, -6.2}));
    EXPECT_EQ(mapView->zoom(), 19);
    EXPECT_EQ(viewer.Count(), 2u);
    EXPECT_FALSE(viewer.startRecord);
    EXPECT_TRUE(engine::Log::Contains("waypoints.Length: 2"));
}

TEST_F(MapsLogsPathTest, CreateWithoutAReadableTrackDrawsNothing) {
    // Gives the map a position and zoom of its own, so that a failed Create which still moved it
    // would be noticed.
    mapView->SetPositionAndZoom(110.4, -7.0, 12);
    // The two bad files fail at different steps: the first is not Base64 and cannot be decoded,
    // the second decodes well but its root is not gpx.
    ASSERT_TRUE(TrackFile::WriteStored("damaged", "not base64!").ok());
    ASSERT_TRUE(TrackFile::Save("not gpx", "<kml/>").ok());
    struct Case {
        const char* key;
        bool init;
        const char* warning;
    };
    // The key "missing" appears twice: with Init the file is looked for and not found, without it
    // Create stops at the missing Init. The general "Tracks log not found!" is logged in all four
    // cases.
    const std::vector<Case> cases = {
        {"missing", true, "was not found"},
        {"damaged", true, "is damaged"},
        {"not gpx", true, "not a GPX document"},
        {"missing", false, "MapsLogsPath.Init() must be executed first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, a message logged by an earlier case could satisfy the checks of a later
        // one.
        engine::Log::ClearRecent();
        auto& viewer = engine::GameObject::Create("Viewer").AddComponent<MapsLogsPath>();
        if (c.init) viewer.Init("Domity", false);
        viewer.Create(c.key);
        EXPECT_TRUE(engine::Log::Contains(c.warning));
        EXPECT_TRUE(engine::Log::Contains("Tracks log not found!"));
        EXPECT_TRUE(mapView->lines().empty());
        EXPECT_EQ(mapView->position(), (GeoPoint{110.4, -7.0}));
        EXPECT_EQ(mapView->zoom(), 12);
    }
}

// Keys whose Base64 form holds "/" (one in the middle, one at the very end) are still stored and found, and
// a key without one keeps the store's own name.
TEST_F(MapsLogsPathTest, EveryKeyNamesItsOwnTrackFile) {
    // The last six bits of "?" are all ones, which Base64 writes as "/". In a file name that would
    // start a new directory, so "ab?cd" (YWI/Y2Q=) and "ab?" (YWI/) need another spelling on disk.
    const std::vector<std::string> keys = {"2024-03-05 14:20:00_2024-03-05 15:00:00_sales1", "ab?", "ab?cd",
                                           "plain"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(TrackFile::Save(key, "<gpx>" + key + "</gpx>").ok());
    }
    // Reading starts only after all keys are saved. If two keys shared a file, the later save
    // would have replaced the earlier text and the comparison would fail.
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string path = TrackFile::PathOf(key);
        // The file must lie directly in the tracks directory; a "/" left in its name would show up
        // here as a deeper parent.
        EXPECT_EQ(std::filesystem::path(path).parent_path().string() + "/", Root() + "maps/tracks/");
        ASSERT_TRUE(TrackFile::Load(key).ok());
        EXPECT_EQ(TrackFile::Load(key).value(), "<gpx>" + key + "</gpx>");
    }
    EXPECT_EQ(quil::data::DataSecure::Encode("ab?cd"), "YWI/Y2Q=") << "the cases are real";
    EXPECT_EQ(quil::data::DataSecure::Encode("ab?"), "YWI/");
    EXPECT_EQ(TrackFile::PathOf("plain"), quil::LocalStorage::GetLocalPath("maps/tracks", "plain"));
    EXPECT_EQ(quil::LocalStorage::RemoveStaleTemporaryFiles(), 0u);
    EXPECT_TRUE(TrackFile::Load("ab?").ok()) << "no track file looks like an interrupted save";
}

}  // namespace
}  // namespace korvane::main
