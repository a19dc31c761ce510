// A saved track read by tools of other makers: gpsbabel must find every waypoint with its description, and
// the document must satisfy the published GPX 1.1 schema (xmllint). The schema file comes from
// scripts/setup; without it, or without the tools, the test is skipped and says so.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/StoreFixture.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"

namespace korvane::main {
namespace {

std::string SchemaFile() {
    if (const char* set = std::getenv("FIELDSALES_GPX_XSD")) return set;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string base = cache ? cache : std::string(home ? home : "") + "/.cache";
    return base + "/fieldsales/gpx/Topografix_gpx11.xsd";
}

bool Have(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

class GpxValidationTest : public account_test::StoreFixture {
protected:
    // Three recorded points saved and decoded into a plain GPX file; its path.
    std::string SavedGpx() {
        MapsLogsPath::Configure({"support@lumbra.example", "https://lumbra.example/domity"});
        auto& logger = engine::GameObject::Create("Logger").AddComponent<MapsLogsPath>();
        logger.Init();
        const engine::Vector2 points[] = {{106.8f, -6.2f}, {106.81f, -6.21f}, {106.82f, -6.19f}};
        for (engine::Vector2 p : points)
            EXPECT_TRUE(logger.AddLocation("Record " + std::to_string(logger.Count() + 1), p, "sales").ok());
        EXPECT_TRUE(logger.Save("validation").ok());
        auto xml = TrackFile::Load("validation");
        EXPECT_TRUE(xml.ok());
        std::string path = dataDir + "/track.gpx";
        std::ofstream(path) << (xml ? xml.value() : "");
        return path;
    }
};

TEST_F(GpxValidationTest, GpsbabelReadsEveryWaypointWithItsDescription) {
    if (!Have("gpsbabel")) GTEST_SKIP() << "gpsbabel is not installed";
    std::string gpx = SavedGpx();
    std::string csv = dataDir + "/track.csv";
    ASSERT_EQ(std::system(("gpsbabel -i gpx -f '" + gpx + "' -o unicsv -F '" + csv + "' 2>/dev/null").c_str()), 0);
    // "No,Latitude,Longitude,Name" and one row per waypoint; with no name of its own a waypoint is named by
    // its description.
    std::istringstream rows(ReadRaw(csv));
    std::string line;
    auto next = [&] {
        if (!std::getline(rows, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // unicsv ends lines with CR LF
        return true;
    };
    next();
    EXPECT_EQ(line, "No,Latitude,Longitude,Name");
    const double expected[][2] = {{-6.2, 106.8}, {-6.21, 106.81}, {-6.19, 106.82}};
    int count = 0;
    while (next()) {
        SCOPED_TRACE(line);
        ASSERT_LT(count, 3);
        int number = 0;
        double lat = 0, lon = 0;
        char name[64] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%63[^\n]", &number, &lat, &lon, name), 4);
        EXPECT_NEAR(lat, expected[count][0], 1e-5);
        EXPECT_NEAR(lon, expected[count][1], 1e-5);
        EXPECT_EQ(std::string(name), "\"Record " + std::to_string(++count) + "\"");
    }
    EXPECT_EQ(count, 3);
}

TEST_F(GpxValidationTest, TheDocumentSatisfiesTheGpx11Schema) {
    if (!Have("xmllint")) GTEST_SKIP() << "xmllint is not installed";
    if (!std::filesystem::exists(SchemaFile())) GTEST_SKIP() << "no GPX 1.1 schema at " << SchemaFile();
    std::string gpx = SavedGpx();
    // The schema fixes the root's `version` to "1.1"; this app writes its own version there on purpose, so
    // that one attribute is set to the schema's value and everything else must pass as written.
    std::string text = ReadRaw(gpx);
    std::string fixed = std::regex_replace(text, std::regex(R"(<gpx version="[^"]*")"), R"(<gpx version="1.1")",
                                           std::regex_constants::format_first_only);
    ASSERT_NE(fixed, text);
    std::string checked = dataDir + "/checked.gpx";
    std::ofstream(checked) << fixed;
    std::string errors = dataDir + "/xmllint.txt";
    int status = std::system(
        ("xmllint --noout --schema '" + SchemaFile() + "' '" + checked + "' 2>'" + errors + "'").c_str());
    EXPECT_EQ(status, 0) << ReadRaw(errors);
}

}  // namespace
}  // namespace korvane::main
