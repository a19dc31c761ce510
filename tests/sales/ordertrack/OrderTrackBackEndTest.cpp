// The order tracking screen against the reference back-end: sales1 shares three positions, which the live
// relay carries to a second client (sales2); sales2's position comes back as a labelled marker; stopping
// uploads the track, which the back-end then lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/SharingAppFixture.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "platform/map/MapMarker.h"
#include "platform/map/MapView.h"
#include "sales/ordertrack/MenuOrdersTrack.h"
#include "shell/DataMenu.h"
#include "tracking/live/WSHandler.h"
#include "tracking/records/LiveChannelRecords.h"

namespace {

using namespace korvane::main;

// Runs the tracking screen and a second live client, opened by the test, side by side against one
// back-end. Positions pushed into the location service are collected from the second client's
// messages, then that client sends one back, which must turn into a map marker. After sharing
// stops, the path logs are requested over and over until the uploaded track is in them.
class OrderTrackBackEndTest : public testing_support::SharingAppFixture {
protected:
    // Gives the first match, or nullptr while no marker has the label, so it can serve directly as
    // a condition to wait on.
    static platform::MapMarker* MarkerLabelled(const std::string& label) {
        for (platform::MapMarker* marker : platform::MapView::Instance()->markers())
            if (marker->label() == label) return marker;
        return nullptr;
    }
};

TEST_F(OrderTrackBackEndTest, PositionsTravelBothWaysAndTheTrackIsUploaded) {
    // The order goes into the cache before the scene loads, because the screen finds it there.
    DataMenu::Instance().AddDataCacheMenu(
        "MenuOrdersTrack.data",
        R"({"id_order":"ORD-0001","nama_outlet":"Toko Sumber Rejeki","created_at":"2026-12-01 09:15:00"})");
    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrdersTrack"));
    Frames(2);
    // The handler may not exist in the first frames, so Instance is tested before IsConnected.
    ASSERT_TRUE(FramesUntil([] { return WSHandler::Instance() && WSHandler::Instance()->IsConnected(); }));

    auto other = service->Connect("wss://" + server_->liveHost() + "?id=sales2");
    std::vector<DataWSMaps> heard;
    // Set before waiting for the connection to open, so no early message is missed. The text is
    // parsed twice: once for the category, and again as a position only if the category fits.
    other->onMessage = [&](const std::string& text) {
        if (CustomExtension::FromJson<DataWSBase>(text).category == "maps.sales")
            heard.push_back(CustomExtension::FromJson<DataWSMaps>(text));
    };
    ASSERT_TRUE(FramesUntil([&] { return other->state() == platform::WebSocketState::Open; }));

    Press(MenuOrdersTrack::kStartSharingPath);
    ASSERT_TRUE(FramesUntil([] { return WSHandler::Instance()->IsConnected(); }));
    const std::vector<std::pair<double, double>> path = {
        {106.8272, -6.1754}, {106.83, -6.18}, {106.84, -6.19}};
    for (auto [lon, lat] : path) {
        ASSERT_TRUE(location->Push(lon, lat));
        // Each position gets its own frames, so that three separate messages are expected and not
        // one for the last place.
        Frames(2);
    }
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == path.size(); }));
    for (size_t i = 0; i < path.size(); ++i) {
        // A tolerance of 1e-5 degrees of latitude is about one metre.
        EXPECT_NEAR(heard[i].longitude, path[i].first, 1e-5);
        EXPECT_NEAR(heard[i].latitude, path[i].second, 1e-5);
        EXPECT_EQ(heard[i].nama, "Sales Satu");
    }

    DataWSBase envelope;
    envelope.category = "maps.sales";
    envelope.id_sender = "sales2";
    // The position is JSON text inside the envelope's own JSON, so ToJson escapes it as a string.
    envelope.data = R"({"longitude":110.4,"latitude":-7.0,"nama":"Sales Dua"})";
    ASSERT_TRUE(other->Send(CustomExtension::ToJson(envelope)));
    ASSERT_TRUE(FramesUntil([] { return MarkerLabelled("Sales Dua") != nullptr; }));
    EXPECT_NEAR(MarkerLabelled("Sales Dua")->position().lon, 110.4, 1e-9);
    EXPECT_NEAR(MarkerLabelled("Sales Dua")->position().lat, -7.0, 1e-9);

    // Read before stopping, so the check does not depend on the entry outliving the stop. It is
    // what the track is recognised by in the list.
    const std::string start = DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.tracks.start_date");
    Press(MenuOrdersTrack::kStopSharingPath);
    // The upload is not awaited by the screen: ask for the list until it shows the track.
    std::string listed;
    bool asking = false;
    // `asking` allows one request at a time, and a failed one empties `listed`, so the next frame
    // asks again. The text is checked before another request goes out, so when the wait succeeds
    // no callback is still pending that would write to these locals.
    ASSERT_TRUE(FramesUntil([&] {
        if (listed.find(start) != std::string::npos) return true;
        if (!asking) {
            asking = true;
            Server::GetSalesPathLogs(
                [&](bool ok, const std::string& text) {
                    listed = ok ? text : "";
                    asking = false;
                },
                nullptr);
        }
        return false;
    })) << listed;
    EXPECT_NE(listed.find("ORD-0001"), std::string::npos) << listed;
}

}  // namespace
