// The maps screen in its two modes, its centre button and its tap-to-place marker.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "maps/MapsScreenFixture.h"
#include "tracking/maps/MapsCenterToPlayer.h"
#include "tracking/maps/MapsCreateMarker.h"
#include "tracking/maps/MenuMaps.h"

namespace maps_test {
namespace {

using korvane::main::MapsCenterToPlayer;
using platform::GeoPoint;
using platform::WebMercator;

// The tests load the maps scene and then drive it from outside: cache entries written before the
// load pick the mode, Push supplies device positions, and invoking onClick stands for a tap or a
// button press. The outcome is read from the map's markers, lines, position and zoom. Load runs
// two frames and Push one, so the scene has had time to react when the checks that follow them
// run.
class MenuMapsTest : public MapsScreenFixture {};

TEST_F(MenuMapsTest, LiveModeShowsTheOwnMarkerAtZeroUntilThePositionArrivesThenFollowsIt) {
    Load("MenuMaps");
    auto& map = Map();
    ASSERT_EQ(map.markers().size(), 1u);
    EXPECT_EQ(map.markers()[0]->label(), "Lokasi Saat Ini");
    EXPECT_EQ(map.markers()[0]->position(), (GeoPoint{0, 0}));
    EXPECT_TRUE(location->enabled());
    EXPECT_TRUE(location->IsRunning());
    GeoPoint centre = map.position();
    Push(106.8272, -6.1754);
    Push(106.83, -6.18);
    // Device positions pass through single precision. Near 106.83 neighbouring floats are about
    // 7.6e-6 apart, so rounding costs up to 3.8e-6 degrees and the tolerance must stay above that.
    EXPECT_NEAR(map.markers()[0]->position().lon, 106.83, 1e-5);
    EXPECT_NEAR(map.markers()[0]->position().lat, -6.18, 1e-5);
    EXPECT_EQ(map.position(), centre) << "the view stays; the centre button brings it to the device";
    // Labels are a sixteenth of the screen's width (1080 px here; the canvas is at scale 1).
    map.Redraw();
    auto* label = map.markers()[0]->gameObject().Find("Label/Text")->GetComponent<engine::ui::Text>();
    // This is integer division: 1080 / 16 gives 67, not 67.5.
    EXPECT_EQ(label->fontSize, 1080 / 16);
}

TEST_F(MenuMapsTest, TrackModeHidesTheOwnPositionAndTheCentreButton) {
    Cache("MenuMaps.hidePlayerLocation", "true");
    Cache("MenuMaps.tracks.filename", "2024-03-05 14:20:00");
    // Switched on beforehand, so that the false checked after the load can only come from the
    // screen turning it off.
    location->SetEnabled(true);
    Load("MenuMaps");
    auto& map = Map();
    GeoPoint centre = map.position();
    EXPECT_TRUE(map.markers().empty());
    EXPECT_FALSE(location->enabled());
    // The argument makes the search include inactive objects, which is needed because the button
    // is expected to be hidden.
    auto* button = engine->FindObjectOfType<MapsCenterToPlayer>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf());
    // No such track is stored: nothing is drawn and the map keeps its place.
    EXPECT_TRUE(engine::Log::Contains("Tracks log not found!"));
    EXPECT_TRUE(map.lines().empty());
    EXPECT_EQ(map.position(), centre);
}

TEST_F(MenuMapsTest, TheCentreButtonJumpsFromFarAwayAndGlidesInTileSpaceFromNearby) {
    Load("MenuMaps");
    auto& map = Map();
    auto* button = engine->FindObjectOfType<MapsCenterToPlayer>();
    ASSERT_NE(button, nullptr);
    struct Case {
        double tilesEast;
        bool glides;
    };
    for (Case c : {Case{10, false}, {2, true}}) {
        map.SetPositionAndZoom(106.8272, -6.1754, 15);
        GeoPoint from = map.position();
        platform::TilePoint start = WebMercator::CoordinatesToTile(from, 15);
        // Only x changes, so the device lies due east. At zoom 15 the world is 32768 tiles wide,
        // so two tiles are 2 * 360 / 32768, about 0.022 degrees of longitude.
        GeoPoint device = WebMercator::TileToCoordinates({start.x + c.tilesEast, start.y}, 15);
        Push(device.lon, device.lat);
        // The float the service reports, widened, is where the map must end.
        GeoPoint target{location->lastPositionOrZero().x, location->lastPositionOrZero().y};
        button->GetComponent<engine::ui::Button>()->onClick.Invoke();
        if (!c.glides) {
            EXPECT_NEAR(map.position().lon, target.lon, 1e-9);
            continue;
        }
        EXPECT_EQ(map.position(), from) << "a glide starts on the next frame";
        Frames(90);  // half of the 3 s
        platform::TilePoint half = WebMercator::CoordinatesToTile(map.position(), 15);
        // At an even pace one frame covers 2 / 180, about 0.011 tiles, so the tolerance forgives
        // an offset of one frame but not of two.
        EXPECT_NEAR(half.x, start.x + 1, 0.02) << "halfway along the line in tile space";
        EXPECT_NEAR(half.y, start.y, 1e-3);
        EXPECT_EQ(map.zoom(), 15);
        // 90 + 95 frames are five more than the 180 of the glide, so the check does not depend on
        // the exact frame of arrival.
        Frames(95);
        EXPECT_FALSE(button->isMovement);
        EXPECT_NEAR(map.position().lon, target.lon, 1e-9);
        EXPECT_NEAR(map.position().lat, target.lat, 1e-9);
    }
}

TEST_F(MenuMapsTest, CreateMarkerPlacesOneMarkerAtEachTapAndTellsTheCallback) {
    Load("MenuMaps");
    auto& map = Map();
    auto* placer = engine->FindObjectOfType<korvane::main::MapsCreateMarker>();
    ASSERT_NE(placer, nullptr);
    std::vector<GeoPoint> told;
    placer->SetMarkerName("Outlet");
    // The callback holds a reference to a local vector, so no tap may be invoked once the test
    // body has returned.
    placer->onMapClickCallback = [&](double lon, double lat) { told.push_back({lon, lat}); };
    placer->Init();
    placer->Init();  // arming twice does not place twice
    map.onClick.Invoke(106.9, -6.3);
    map.onClick.Invoke(106.95, -6.35);
    ASSERT_EQ(map.markers().size(), 1u) << "the own marker and the first placed one are gone";
    EXPECT_EQ(map.markers()[0]->label(), "Outlet");
    EXPECT_EQ(map.markers()[0]->position(), (GeoPoint{106.95, -6.35}));
    // Compared exactly: tapped coordinates reach the callback unrounded, in tap order and with
    // longitude first.
    EXPECT_EQ(told, (std::vector<GeoPoint>{{106.9, -6.3}, {106.95, -6.35}}));
}

}  // namespace
}  // namespace maps_test
