// Track files as they are found on the device: in stored (Base64) form as this app writes them, or as plain
// GPX; and tracks as the back-end lists them, which are kept in stored form either way.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/DataSecure.h"
#include "fixtures/StoreFixture.h"
#include "tracking/pathlog/GpxDocument.h"
#include "tracking/pathlog/TrackFile.h"

namespace korvane::main {
namespace {

using quil::data::DataSecure;

// A track of `points` waypoints.
std::string Gpx(int points) {
    std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\">\n";
    for (int i = 0; i < points; ++i)
        text += "  <wpt lat=\"-6." + std::to_string(100000 + i) + "\" lon=\"106.8\"><desc>Record " +
                std::to_string(i + 1) + "</desc></wpt>\n";
    return text + "</gpx>\n";
}

class TrackFileTest : public account_test::StoreFixture {};

TEST_F(TrackFileTest, StoredAndPlainFilesAreBothRead) {
    const std::string small = Gpx(2);
    // Longer than one read of the file, so that the form found at the start must hold for the rest.
    const std::string large = Gpx(3000);
    ASSERT_GT(large.size(), 128u << 10) << "the case is real";
    struct Case {
        const char* name;
        std::string content;
        std::string text;   // what Load gives; empty: it fails
        const char* error;  // part of the failure
        size_t points;
    };
    const std::vector<Case> cases = {
        {"stored", DataSecure::Encode(small), small, "", 2},
        {"stored, long", DataSecure::Encode(large), large, "", 3000},
        {"plain", small, small, "", 2},
        {"plain, long", large, large, "", 3000},
        {"plain after blank lines", "\n\r\n  " + small, "\n\r\n  " + small, "", 2},
        {"plain after a byte-order mark", "\xEF\xBB\xBF" + small, small, "", 2},
        {"neither", "not base64!", "", "is damaged", 0},
        {"blank", "   \n", "", "", 0},
        {"empty", "", "", "no track file", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(TrackFile::PathOf(c.name), c.content);
        auto text = TrackFile::Load(c.name);
        if (*c.error) {
            ASSERT_FALSE(text.ok());
            EXPECT_NE(text.error().find(c.error), std::string::npos) << text.error();
            continue;
        }
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(text.value(), c.text);
        auto gpx = GpxDocument::Parse(text.value());
        EXPECT_EQ(gpx.ok() ? gpx.value()->Count() : 0u, c.points);
    }
}

// Whatever form the back-end lists a track in, its file holds the stored form, as every track file of the
// app does; what is neither is written as received, and reading it then says it is damaged.
TEST_F(TrackFileTest, AListedTrackIsKeptInStoredForm) {
    const std::string gpx = Gpx(2);
    struct Case {
        const char* name;
        std::string listed;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"stored", DataSecure::Encode(gpx), DataSecure::Encode(gpx)},
        {"plain", gpx, DataSecure::Encode(gpx)},
        {"plain after blanks", "\n " + gpx, DataSecure::Encode("\n " + gpx)},
        {"neither", "?", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TrackFile::WriteListed(c.name, c.listed).ok());
        EXPECT_EQ(ReadRaw(TrackFile::PathOf(c.name)), c.stored);
    }
    EXPECT_EQ(TrackFile::Load("plain").value(), gpx);
    EXPECT_FALSE(TrackFile::Load("neither").ok());
}

}  // namespace
}  // namespace korvane::main
