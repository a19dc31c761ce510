// The track of an order, uploaded once when the user stops sharing, over the app's real HTTP path to the
// real back-end behind a fault proxy: for each way the answer can go wrong after the back-end stored the
// track, for a captive portal and for a back-end that is down and comes back, with client_request_id passed
// on and stripped (then only the outbox's look-up by user, order and start stands between a lost answer and
// a second track). The back-end ends with exactly one new track of the order, its start and its waypoints as
// recorded, and the user, who is never asked about the upload, sees no popup at all.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "fixtures/AppOverHttpFixture.h"
#include "platform/keystore/Base64.h"
#include "platform/location/Location.h"
#include "platform/websocket/BeastWebSocket.h"
#include "robustness/SendOnceOverProxyFixture.h"
#include "sales/ordertrack/MenuOrdersTrack.h"
#include "shell/DataMenu.h"
#include "tracking/live/WSHandler.h"
#include "tracking/pathlog/TrackFile.h"

namespace robustness_test {
namespace {

constexpr const char* kTrackPath = "/api/Track/send";
constexpr const char* kOrder = "ORD-0001";  // one of the back-end's own orders

class TrackSendOnceTest : public SendOnceOverProxyFixture<AppOverHttpFixture>,
                          public testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        SendOnceOverProxyFixture::SetUp();
        if (HasFatalFailure()) return;
        engine->AddSystem<platform::BeastWebSocket>(platform::BeastWebSocketOptions{server_.caFile()});
        location = &engine->AddSystem<platform::Location>(engine->time(), nullptr);
        WSHandler::Configure(server_.liveHost());
        Account::SetNamaWarga("Budi Santoso");
    }

    // The tracking screen of the order, sharing, with three positions recorded.
    void OpenSharing() {
        DataMenu::Instance().AddDataCacheMenu(
            "MenuOrdersTrack.data",
            std::string(R"({"id_order":")") + kOrder +
                R"(","nama_outlet":"Toko Sumber Rejeki","created_at":"2026-12-01 09:15:00"})");
        ASSERT_TRUE(engine->scenes().LoadScene("MenuOrdersTrack"));
        Frames(2);
        ASSERT_TRUE(
            FramesUntil([] { return WSHandler::Instance() && WSHandler::Instance()->IsConnected(); }, 10));
        Press(MenuOrdersTrack::kStartSharingPath);
        start = DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.tracks.start_date");
        ASSERT_FALSE(start.empty());
        for (auto [lon, lat] :
             std::vector<std::pair<double, double>>{{106.8272, -6.1754}, {106.83, -6.18}, {106.84, -6.19}}) {
            ASSERT_TRUE(location->Push(lon, lat));
            Frames(2);
        }
    }
    void Press(const char* name) {
        engine::GameObject* button = engine->FindByPath(std::string("Canvas/") + name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::ui::Button>()->Click();
        Frames(2);
    }

    // The order's tracks on the back-end: user, start, end and the GPX, oldest first.
    std::vector<std::vector<std::string>> TracksOfTheOrder() {
        return BackEnd().Select(
            "SELECT username, start_date, end_date, log FROM track_log WHERE id_order = ? ORDER BY id",
            kOrder);
    }

    // Each <wpt>'s longitude and latitude, to the precision the location service keeps (a float).
    static std::vector<std::pair<double, double>> Waypoints(const std::string& gpx) {
        auto attribute = [&](size_t from, const char* name) {
            const std::string key = std::string(" ") + name + "=\"";
            size_t at = gpx.find(key, from);
            double value = at == std::string::npos ? 0 : std::stod(gpx.substr(at + key.size()));
            return std::round(value * 1e4) / 1e4;
        };
        std::vector<std::pair<double, double>> points;
        for (size_t at = gpx.find("<wpt "); at != std::string::npos; at = gpx.find("<wpt ", at + 1))
            points.emplace_back(attribute(at, "lon"), attribute(at, "lat"));
        return points;
    }

    platform::Location* location = nullptr;
    std::string start;  // the sharing's start, as the screen keeps it
};

TEST_P(TrackSendOnceTest, StoppingOnceStoresOneTrackAndTellsTheUserNothing) {
    const auto& [fault, strip] = GetParam();
    proxy_->StripRequestId(strip);
    ASSERT_NO_FATAL_FAILURE(OpenSharing());
    const size_t before = TracksOfTheOrder().size();
    ArmFault(kTrackPath, fault);

    Press(MenuOrdersTrack::kStopSharingPath);
    Outbox* outbox = Outbox::Instance();
    ASSERT_NE(outbox, nullptr);
    ASSERT_EQ(outbox->Count(), 1u) << "the upload is kept until the back-end has it";
    ASSERT_TRUE(RunUntil(
        [&] {
            auto entries = outbox->Entries();
            return entries.empty() || entries[0].attempts >= 1;
        },
        60, fault.frameSeconds));
    ASSERT_EQ(outbox->Count(), 1u) << "the first upload failed";
    if (fault.downBeforeSending) {
        ASSERT_TRUE(proxy_->ComeUp());
    }
    EXPECT_TRUE(RunUntil([&] { return outbox->Count() == 0; }, 180, kFrame))
        << "the outbox sends it by itself";
    RunUntil([] { return false; }, 0.5, kFrame);

    auto tracks = TracksOfTheOrder();
    ASSERT_EQ(tracks.size(), before + 1) << "exactly one new track";
    const std::vector<std::string>& track = tracks.back();
    EXPECT_EQ(track[0], "sales1");
    EXPECT_EQ(track[1], start);
    EXPECT_GE(track[2], start);
    auto gpx = platform::DecodeBase64(track[3]);
    ASSERT_TRUE(gpx) << "the GPX as stored on the device, in its Base64 form";
    auto recorded = TrackFile::Load(start);
    ASSERT_TRUE(recorded) << recorded.error();
    EXPECT_EQ(gpx.value(), recorded.value());
    EXPECT_EQ(Waypoints(gpx.value()), (std::vector<std::pair<double, double>>{
                                          {106.8272, -6.1754}, {106.83, -6.18}, {106.84, -6.19}}));
    EXPECT_EQ(seen_, std::vector<std::string>{}) << "the upload shows no popup, least of all a failure";
    ExpectForwardedOnce(kTrackPath, strip);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, TrackSendOnceTest, EveryFaultEitherWay(), FaultCaseName);

}  // namespace
}  // namespace robustness_test
