// The order tracking screen's map while the position is shared: it follows the own marker down the road,
// lets go when dragged, and its centre and zoom buttons work there too. The live channel is in memory.

#include <gtest/gtest.h>

#include "account/Account.h"
#include "engine/ui/Button.h"
#include "fixtures/FakeWebSocket.h"
#include "maps/MapsScreenFixture.h"
#include "platform/map/MapMarker.h"
#include "sales/ordertrack/MenuOrdersTrack.h"
#include "tracking/live/WSHandler.h"

namespace maps_test {
namespace {

using korvane::main::Account;
using korvane::main::MenuOrdersTrack;
using platform::GeoPoint;

class OrderTrackMapTest : public MapsScreenFixture {
protected:
    void SetUp() override {
        MapsScreenFixture::SetUp();
        engine->AddSystem<ordertrack_test::FakeWebSocket>();
        korvane::main::WSHandler::Configure("live.example.com");
        Account::SetType(korvane::main::AccountType::Sales);
        Account::SetUsername("sales1");
        Cache("MenuOrdersTrack.data",
              R"({"id_order":"ORD-0001","nama_outlet":"Toko Makmur","provinsi":"JAWA BARAT",
            "kota":"kota bandung","kecamatan":"COBLONG","kelurahan":"dago","created_at":"2027-01-03 08:00:00",
            "product":[]})");
        Load("MenuOrdersTrack");
        Frames(120);  // the start routine has laid out the detail panel and hidden the loading overlay
    }
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* found = engine->FindByPath("Canvas/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    void Press(const std::string& path) {
        At(path).GetComponent<engine::ui::Button>()->Click();
        Frames(2);
    }
    platform::MapMarker* Own() {
        for (auto* marker : Map().markers())
            if (marker->label() == MenuOrdersTrack::kPlayerLabel) return marker;
        return nullptr;
    }
};

TEST_F(OrderTrackMapTest, WhileSharingTheMapFollowsTheOwnMarkerUntilDraggedAndTheCentreButtonBringsItBack) {
    Press(MenuOrdersTrack::kStartSharingPath);
    auto& map = Map();
    const GeoPoint from{106.8272, -6.1754}, to{107.6191, -6.9175};
    constexpr int kSteps = 30;
    for (int step = 0; step <= kSteps; ++step) {
        double t = static_cast<double>(step) / kSteps;
        Push(from.lon + (to.lon - from.lon) * t, from.lat + (to.lat - from.lat) * t);
        ASSERT_NE(Own(), nullptr);
        ASSERT_TRUE(Inside(map, Own()->position(), 1)) << "step " << step;
    }
    // Dragged away: the road goes on off screen.
    engine::Rect rect = WorldRect(map.gameObject());
    Drag(rect.center(), rect.center() + engine::Vector2{400, 0});
    GeoPoint panned = map.position();
    Push(to.lon + 0.01, to.lat);
    EXPECT_EQ(map.position(), panned);
    EXPECT_FALSE(Inside(map, Own()->position())) << "far enough east to leave the view";
    // Its buttons stand on the map, each at least 144 px; the centre button brings the marker back.
    for (const char* button : {"Map/CenterBtn", "Map/ZoomInBtn", "Map/ZoomOutBtn"}) {
        EXPECT_GE(WorldRect(At(button)).width, 144) << button;
        EXPECT_GE(WorldRect(At(button)).height, 144) << button;
    }
    Press("Map/CenterBtn");
    Frames(200);
    EXPECT_TRUE(Inside(map, Own()->position(), 1));
    Push(to.lon + 0.02, to.lat);
    EXPECT_NEAR(map.position().lon, to.lon + 0.02, 1e-5) << "following again";
    Press("Map/ZoomInBtn");
    EXPECT_EQ(map.zoom(), 16);
}

}  // namespace
}  // namespace maps_test
