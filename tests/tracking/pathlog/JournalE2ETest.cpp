// A delivery shared on the real binary and killed before its stop: the next start tells the user once and
// the back-end receives the whole path, once.

#include <gtest/gtest.h>

#include <string>

#include "fixtures/AppProcessFixture.h"
#include "fixtures/BackEndRows.h"
#include "fixtures/ServerProcess.h"
#include "platform/keystore/Base64.h"

namespace {

using namespace e2e_test;

// Runs the app as a real process against a server process started for each test, and drives it by
// commands: taps, positions, frames. What counts as delivered is read from the server's own
// database, not from what the app says about itself.
class JournalE2ETest : public AppProcessFixture {
protected:
    void SetUp() override {
        AppProcessFixture::SetUp();
        ASSERT_EQ(server.Start(), "");
    }
    // Queries the database anew at each call, so it can be polled while the app is uploading.
    // Columns come in the order of the SELECT: index 0 is id_order, index 1 the Base64 track.
    std::vector<std::vector<std::string>> Tracks() {
        return BackEndRows(server.dataDirectory() + "/server.db")
            .Select("SELECT id_order, log FROM track_log");
    }

    testing_support::ServerProcess server;
};

TEST_F(JournalE2ETest, ASharingKilledBeforeItsStopIsUploadedWholeAtTheNextStart) {
    StartAutomation({"--config", server.clientConfigFile()});
    SignIn("sales1");
    Tap("name", "MenuOrdersBtn");
    WaitFor({{"scene", "MenuOrders"}});
    WaitFor({{"active", "ORD-0001"}});
    Settle();
    Tap("name", "ORD-0001");
    WaitFor({{"scene", "MenuOrdersTrack"}});
    Settle();
    Tap("name", "StartSharingBtn");
    const std::vector<double> longitudes = {106.8272, 106.8290, 106.8310, 106.8333};
    for (double lon : longitudes) {
        Command({{"cmd", "location"}, {"lon", lon}, {"lat", -6.1754}});
        Command({{"cmd", "advance"}, {"frames", 2}});
    }
    // The kill comes without StopSharing, so the path was never closed. The empty table checked
    // next proves that a row found later can come only from the second start.
    child->Kill();
    ASSERT_TRUE(Tracks().empty());

    StartAutomation({"--config", server.clientConfigFile()});
    // There is no SignIn this time: the second start must reach the home screen by itself.
    WaitFor({{"scene", "MenuHome"}}, 30);
    WaitFor({{"popup", true}}, 15);
    Settle();
    Json popup = Command({{"cmd", "popup"}});
    EXPECT_EQ(popup["message"], "Rute pengantaran sebelumnya telah disimpan dan akan dikirim");
    EXPECT_EQ(popup["buttons"], Json::array({"Tutup"}));
    Tap("label", "Tutup");
    // Polls at most 150 times and stops at the first row. The result of Holds is ignored, as it
    // serves only to space out the queries.
    for (int waited = 0; waited < 150 && Tracks().empty(); ++waited)
        Holds({{"active", "nothing is named so"}}, 0.1);
    auto tracks = Tracks();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0][0], "ORD-0001");
    auto gpx = platform::DecodeBase64(tracks[0][1]);
    ASSERT_TRUE(gpx);
    // Records are numbered from 1, so the four longitudes must give Record 1 to Record 4, and a
    // Record 5 would mean that a point was added.
    for (size_t i = 1; i <= longitudes.size(); ++i)
        EXPECT_NE(gpx.value().find("<desc>Record " + std::to_string(i) + "</desc>"), std::string::npos) << i;
    EXPECT_EQ(gpx.value().find("Record 5"), std::string::npos);

    // A third start has nothing left to close or tell.
    child->Kill();
    StartAutomation({"--config", server.clientConfigFile()});
    WaitFor({{"scene", "MenuHome"}}, 30);
    EXPECT_FALSE(Holds({{"popup", true}}, 3));
    EXPECT_EQ(Tracks().size(), 1u);
}

}  // namespace
