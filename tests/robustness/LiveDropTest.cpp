// The reference back-end dies (SIGKILL) while the order tracking screen shares its position over the live
// channel: the drop is logged where a release log keeps it, sharing goes on recording locally, stopping still
// saves the whole path and ends sharing, the failed upload is kept to go again, and nothing crashes or stays
// up.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "engine/Log.h"
#include "fixtures/PopupDriver.h"
#include "fixtures/SharingAppFixture.h"
#include "outbox/Outbox.h"
#include "platform/map/MapMarker.h"
#include "sales/ordertrack/MenuOrdersTrack.h"
#include "shell/DataMenu.h"
#include "tracking/live/WSHandler.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"
#include "ui/CanvasLoading.h"

namespace robustness_test {
namespace {

using namespace korvane::main;

// The suite holds this one test, so the suite's back-end is the one that dies.
class LiveDropTest : public testing_support::SharingAppFixture {
protected:
    void Position(double lon, double lat) {
        ASSERT_TRUE(location->Push(lon, lat));
        Frames(2);
    }
    static bool LoggedAtLeastWarning(const std::string& fragment) {
        auto lines = engine::Log::Recent(1000);
        return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
            return line.level >= engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos;
        });
    }
};

TEST_F(LiveDropTest, SharingSurvivesTheLiveServerDyingAndStopsCleanly) {
    DataMenu::Instance().AddDataCacheMenu(
        "MenuOrdersTrack.data",
        R"({"id_order":"ORD-0001","nama_outlet":"Toko Sumber Rejeki","created_at":"2026-12-01 09:15:00"})");
    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrdersTrack"));
    Frames(2);
    ASSERT_TRUE(
        FramesUntil([] { return WSHandler::Instance() && WSHandler::Instance()->IsConnected(); }, 10));
    auto* screen = engine->FindObjectOfType<MenuOrdersTrack>();
    ASSERT_NE(screen, nullptr);
    Press(MenuOrdersTrack::kStartSharingPath);
    ASSERT_TRUE(screen->IsSharing());
    Position(106.8272, -6.1754);

    engine::Log::ClearRecent();
    server_->Terminate(SIGKILL);
    ASSERT_FALSE(server_->Running());
    ASSERT_TRUE(FramesUntil([] { return !WSHandler::Instance()->IsConnected(); }, 10));
    Frames(10);
    EXPECT_TRUE(LoggedAtLeastWarning("Error! ")) << "the drop is in a release log too";

    // Positions keep being recorded while the channel is gone; each send is refused with a log line.
    Position(106.83, -6.18);
    Position(106.84, -6.19);
    Frames(30);
    EXPECT_TRUE(screen->IsSharing());
    auto* logger = engine->FindObjectOfType<MapsLogsPath>();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->Count(), 3u);
    ASSERT_TRUE(screen->playerMarker);
    EXPECT_NEAR(screen->playerMarker->position().lon, 106.84, 1e-5);

    const std::string start = DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.tracks.start_date");
    Press(MenuOrdersTrack::kStopSharingPath);
    EXPECT_FALSE(screen->IsSharing());
    auto saved = TrackFile::Load(start);
    ASSERT_TRUE(saved.ok()) << saved.error();
    size_t waypoints = 0;
    for (size_t at = saved.value().find("<wpt "); at != std::string::npos;
         at = saved.value().find("<wpt ", at + 1))
        ++waypoints;
    EXPECT_EQ(waypoints, 3u) << "the whole path is kept on the device";

    ASSERT_TRUE(FramesUntil(
        [] {
            Outbox* outbox = Outbox::Instance();
            return outbox && outbox->Count() == 1 && outbox->Entries()[0].attempts == 1;
        },
        10))
        << "the failed upload is kept to be sent again";
    EXPECT_EQ(Outbox::Instance()->Entries()[0].kind, OutboxKind::Track);
    EXPECT_FALSE(testing_support::ShownPopup().shown) << "kept, so the user need not act on it";
    EXPECT_TRUE(FramesUntil(
        [&] {
            auto* loading = engine->FindObjectOfType<quil::ui::CanvasLoading>(true);
            return !testing_support::ShownPopup().shown && loading && !loading->isShow &&
                   loading->panel->transform().localScale().y == 0;
        },
        3));
    EXPECT_TRUE(
        FramesUntil([] { return WSHandler::Instance()->State() == platform::WebSocketState::Closed; }, 5))
        << "no connection attempt is left hanging";
}

}  // namespace
}  // namespace robustness_test
