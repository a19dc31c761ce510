// Delivery tracking through the real binaries: two sales people share their positions on an order's tracking
// screen through the reference back-end's live channel, one stops and her path reaches the back-end as a
// GPX track, which the history screen then lists and the maps screen draws.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "fixtures/AppProcessFixture.h"
#include "fixtures/BackEndRows.h"
#include "fixtures/ServerProcess.h"
#include "platform/keystore/Base64.h"

namespace {

using namespace e2e_test;

// One row of the back-end's track table.
struct StoredTrack {
    std::string username, idOrder, startDate, endDate, gpx;
};

std::optional<StoredTrack> ReadOnlyTrack(const std::string& databaseFile, std::string& problem) {
    auto rows = BackEndRows(databaseFile)
                    .Select("SELECT username, id_order, start_date, end_date, log FROM track_log");
    if (rows.size() != 1) {
        problem = std::to_string(rows.size()) + " tracks stored, one expected";
        return std::nullopt;
    }
    const auto& row = rows[0];
    auto gpx = platform::DecodeBase64(row[4]);
    return StoredTrack{row[0], row[1], row[2], row[3], gpx ? gpx.value() : "(not Base64)"};
}

class TrackingE2ETest : public AppProcessFixture {
protected:
    void SetUp() override {
        AppProcessFixture::SetUp();
        ASSERT_EQ(server.Start(), "");
    }
    void TearDown() override {
        other.reset();
        if (HasFailure()) {
            std::ifstream err(dir / "second" / "stderr.txt");
            if (err) std::cerr << "second app stderr:\n" << err.rdbuf() << "\n";
        }
        AppProcessFixture::TearDown();
    }

    void Locate(double lon, double lat) {
        Command({{"cmd", "location"}, {"lon", lon}, {"lat", lat}});
        // A pushed position is reported in the next frame.
        Command({{"cmd", "advance"}, {"frames", 2}});
    }

    // The commands go to the other app from here on.
    void SwitchApp() { std::swap(child, other); }
    // A second app with its own HOME and data directory; the commands go to it.
    void StartSecondApp() {
        fs::path first = dir;
        dir = first / "second";
        fs::create_directories(dir);
        SwitchApp();
        StartAutomation({"--config", server.clientConfigFile()});
        dir = first;
    }

    // From home to the tracking screen of `order` (each row of the orders list is named after its order).
    void OpenTracking(const std::string& order) {
        Tap("name", "MenuOrdersBtn");
        WaitFor({{"scene", "MenuOrders"}});
        WaitFor({{"active", order}});
        Settle();
        Tap("name", order);
        WaitFor({{"scene", "MenuOrdersTrack"}});
        WaitFor({{"text", order}}, 5);  // the detail row "Order ID"
        Settle();
    }

    // Runs the app's frames in real time (its requests advance only in frames) until `done` holds.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (done()) return true;
            Holds({{"active", "nothing is named so"}}, 0.1);
        }
        return done();
    }

    testing_support::ServerProcess server;
    std::unique_ptr<testing_support::ChildProcess> other;
};

TEST_F(TrackingE2ETest, SharedPositionsMeetLiveAndTheStoppedPathIsUploadedListedAndDrawn) {
    StartAutomation({"--config", server.clientConfigFile()});
    SignIn("sales1");
    OpenTracking("ORD-0001");
    Tap("name", "StartSharingBtn");

    StartSecondApp();
    SignIn("sales2");
    OpenTracking("ORD-0003");
    Tap("name", "StartSharingBtn");
    // A device reports its position again and again; the first reports may go out before the channel is
    // open and are dropped.
    bool seen = false;
    for (int attempt = 0; attempt < 20 && !seen; ++attempt) {
        Locate(107.6091 + attempt * 1e-4, -6.9175);
        SwitchApp();
        seen = Holds({{"active", "Sari Wulandari"}}, 0.5);
        SwitchApp();
    }
    SwitchApp();  // back to sales1
    ASSERT_TRUE(seen) << "sales2's position never showed on sales1's map";
    Json marker = Command({{"cmd", "find"}, {"name", "Sari Wulandari"}});
    EXPECT_EQ(marker["path"], "Canvas/Map/Markers/Sari Wulandari");

    // sales1's three positions: the own marker follows them, and sales2 sees them under sales1's name.
    for (double lon : {106.8272, 106.8290, 106.8310}) Locate(lon, -6.1754);
    EXPECT_EQ(Command({{"cmd", "find"}, {"name", "Lokasi Saat Ini"}})["path"],
              "Canvas/Map/Markers/Lokasi Saat Ini");
    SwitchApp();
    WaitFor({{"active", "Budi Santoso"}}, 10);
    SwitchApp();

    Tap("name", "StopSharingBtn");
    std::string problem;
    std::optional<StoredTrack> track;
    EXPECT_TRUE(RunUntil(
        [&] { return (track = ReadOnlyTrack(server.dataDirectory() + "/server.db", problem)).has_value(); },
        15))
        << "no track reached the back-end " << problem;
    ASSERT_TRUE(track);
    EXPECT_EQ(track->username, "sales1");
    EXPECT_EQ(track->idOrder, "ORD-0001");
    EXPECT_EQ(track->startDate.size(), 19u) << track->startDate;
    EXPECT_LE(track->startDate, track->endDate);
    for (const char* waypoint : {"Record 1", "Record 2", "Record 3"})
        EXPECT_NE(track->gpx.find(std::string("<desc>") + waypoint + "</desc>"), std::string::npos)
            << waypoint << " missing in\n"
            << track->gpx;
    EXPECT_EQ(track->gpx.find("Record 4"), std::string::npos) << "only sales1's own three positions are hers";

    // The history lists it under its file name; the maps screen draws it.
    Settle();
    Command({{"cmd", "back"}});
    WaitFor({{"scene", "MenuOrders"}});
    WaitFor({{"active", "ORD-0001"}});  // the list loads again
    Settle();
    Tap("name", "MoreBtn");
    Settle();
    Tap("name", "MenuHistoryBtn");
    WaitFor({{"scene", "MenuHistory"}});
    const std::string row = track->startDate + "_" + track->endDate + "_sales1";
    WaitFor({{"active", row}});
    Settle();
    Json found = Command({{"cmd", "find"}, {"name", row}});
    std::string rowPath = found.value("path", "");
    EXPECT_EQ(Command({{"cmd", "text"}, {"path", rowPath + "/PanelTitle/Name"}}), "sales1");
    EXPECT_EQ(Command({{"cmd", "text"}, {"path", rowPath + "/PanelTitle/Time"}}), track->startDate);
    Tap("name", row);
    WaitFor({{"scene", "MenuMaps"}});
    Settle();
    EXPECT_EQ(Command({{"cmd", "find"}, {"path", "Canvas/Map/Lines/Line"}})["active"], true)
        << "no track drawn";
    // A saved track shows without the own position.
    EXPECT_EQ(Command({{"cmd", "find"}, {"path", "Canvas/CenterBtn"}})["active"], false);
}

}  // namespace
