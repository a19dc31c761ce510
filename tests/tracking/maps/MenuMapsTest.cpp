// The maps screen in its two modes: live (following the device, the centre button, zooming) and a saved
// track fitted into the view; the bar's way back to live; the tap-to-place marker.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "account/Account.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "maps/MapsScreenFixture.h"
#include "shell/Scene.h"
#include "shell/home/MenuManager.h"
#include "tracking/maps/MapsCenterToPlayer.h"
#include "tracking/maps/MapsCreateMarker.h"
#include "tracking/maps/MapsFollowPlayer.h"
#include "tracking/maps/MenuMaps.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"

namespace maps_test {
namespace {

using korvane::main::MapsCenterToPlayer;
using platform::GeoPoint;
using platform::WebMercator;

// Runs the maps screen through loaded scenes, pushed positions, simulated touches and advanced
// frames, then reads the result from the map's position, zoom, markers and lines. What the data
// cache holds when the scene loads decides the mode: without entries the screen is live, with a
// hidden position and a track name it shows that track. In live mode a pushed position moves the
// own marker, and the map too as long as it is following; a drag ends the following and the centre
// button resumes it. Map and button are looked up again after a scene load.
class MenuMapsTest : public MapsScreenFixture {};

TEST_F(MenuMapsTest, LiveModeCentresOnTheFirstPositionAndKeepsTheOwnMarkerInViewFromJakartaToBandung) {
    Load("MenuMaps");
    auto& map = Map();
    // The own marker exists before any position has come in and waits at 0, 0, so a marker count
    // says nothing about whether the device has been located.
    ASSERT_EQ(map.markers().size(), 1u);
    EXPECT_EQ(map.markers()[0]->label(), "Lokasi Saat Ini");
    EXPECT_EQ(map.markers()[0]->position(), (GeoPoint{0, 0}));
    EXPECT_TRUE(location->enabled());
    EXPECT_TRUE(location->IsRunning());
    // A first position away from where the map opened: the map goes there.
    Push(106.8456, -6.2088);
    // Positions pass through single precision. Near 106.8 neighbouring floats lie about 7.6e-6
    // apart, so rounding shifts a longitude by up to 3.8e-6, which 1e-5 allows for.
    EXPECT_NEAR(map.position().lon, 106.8456, 1e-5);
    EXPECT_NEAR(map.position().lat, -6.2088, 1e-5);
    // Down the road to Bandung, about 120 km: the own marker is on the map at every report.
    const GeoPoint from{106.8456, -6.2088}, to{107.6191, -6.9175};
    // One step is about 0.0193 degrees of longitude. At zoom 15 the world is 32768 tiles wide,
    // about 0.011 degrees each, so the marker moves nearly 1.8 tiles per report and some 70 in
    // all. A map that stood still would lose it after a few steps.
    constexpr int kSteps = 40;
    for (int step = 1; step <= kSteps; ++step) {
        double t = static_cast<double>(step) / kSteps;
        Push(from.lon + (to.lon - from.lon) * t, from.lat + (to.lat - from.lat) * t);
        GeoPoint own = map.markers()[0]->position();
        ASSERT_TRUE(Inside(map, own, 1)) << "step " << step << " at " << own.lon << ", " << own.lat;
    }
    EXPECT_NEAR(map.markers()[0]->position().lon, to.lon, 1e-5);
    EXPECT_EQ(map.zoom(), 15) << "following moves the map, it does not zoom";
    // Labels are a sixteenth of the screen's width (1080 px here; the canvas is at scale 1).
    map.Redraw();
    auto* label = map.markers()[0]->gameObject().Find("Label/Text")->GetComponent<engine::ui::Text>();
    // Integer division: 1080 / 16 is 67, not 67.5.
    EXPECT_EQ(label->fontSize, 1080 / 16);
}

TEST_F(MenuMapsTest, ADragStopsFollowingAndTheCentreButtonBringsTheMapBackAndFollowsAgain) {
    Load("MenuMaps");
    auto& map = Map();
    auto* button = engine->FindObjectOfType<MapsCenterToPlayer>();
    ASSERT_NE(button, nullptr);
    // Before any position the button has nowhere to go: the map stays where it is, not at 0, 0.
    GeoPoint opened = map.position();
    // The location service answers 0, 0 when it has no position, so the button has to tell "none
    // yet" apart from a real place. The frames that follow outlast a full glide, so a late or slow
    // move would show as well.
    button->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(200);
    EXPECT_EQ(map.position(), opened);

    Push(106.8272, -6.1754);
    engine::Rect rect = WorldRect(map.gameObject());
    // Screen y grows upwards, so this offset drags left and up. The content follows the finger and
    // the view's centre goes the opposite way, east and south.
    Drag(rect.center(), rect.center() + engine::Vector2{-300, 200});
    GeoPoint panned = map.position();
    EXPECT_GT(panned.lon, 106.8272) << "dragging left shows what lies east";
    EXPECT_LT(panned.lat, -6.1754) << "dragging up shows what lies south";
    // Positions still move the marker but no longer the map.
    Push(106.8280, -6.1760);
    // Compared exactly: once following has stopped, a report may not shift the map even by a
    // rounding error.
    EXPECT_EQ(map.position(), panned);
    EXPECT_NEAR(map.markers()[0]->position().lon, 106.8280, 1e-5);

    button->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(200);  // the glide takes 3 s; positions meanwhile wait for it
    // Read back from the service instead of repeating the pushed literals. These are the floats
    // the map was sent to, widened to double, which is why 1e-9 is enough here while comparisons
    // with literals need 1e-5.
    GeoPoint device{location->lastPositionOrZero().x, location->lastPositionOrZero().y};
    EXPECT_NEAR(map.position().lon, device.lon, 1e-9);
    EXPECT_NEAR(map.position().lat, device.lat, 1e-9);
    Push(106.8300, -6.1770);
    EXPECT_NEAR(map.position().lon, 106.8300, 1e-5) << "following again";
    EXPECT_NEAR(map.position().lat, -6.1770, 1e-5);
}

// The cases form one chain: each starts at the zoom the previous one left, so their order is part
// of the expected values. From 15 they go to 16, 15, 16, 14, 16, 15, then the maximum, the
// minimum, five above the minimum and the maximum again.
TEST_F(MenuMapsTest, ZoomButtonsTheWheelAndAPinchChangeTheZoomWithinItsLimits) {
    Load("MenuMaps");
    auto& map = Map();
    ASSERT_EQ(map.zoom(), 15);
    engine::GameObject& screen = *engine->ActiveRoots().roots().front();
    auto press = [&](const char* name) {
        engine::GameObject* found = screen.Find(name);
        ASSERT_NE(found, nullptr) << name;
        engine::Rect rect = WorldRect(*found);
        EXPECT_GE(rect.width, 144) << name;
        EXPECT_GE(rect.height, 144) << name;
        // A real tap at the button's middle.
        engine::FrameInput finger;
        // A tap takes two frames, one with the pointer down and one with it up. The pointer stays
        // present and in place on release, so the release lands on the same button.
        finger.pointerPresent = finger.pointerDown = true;
        finger.pointerPosition = rect.center();
        Frame(finger);
        finger.pointerDown = false;
        Frame(finger);
    };
    engine::Vector2 middle = WorldRect(map.gameObject()).center();
    auto wheel = [&](float delta) {
        engine::FrameInput input;
        input.pointerPresent = true;
        input.pointerPosition = middle;
        input.scrollDelta = delta;
        Frame(input);
    };
    // Two fingers `from` apart that end `to` apart, about the map's middle, as the host sends them: the
    // first finger presses, and the second one cancels that press, so the pointer is gone during the pinch.
    auto pinch = [&](float from, float to) {
        engine::FrameInput fingers;
        fingers.pointerPresent = fingers.pointerDown = true;
        fingers.pointerPosition = middle - engine::Vector2{from / 2, 0};
        fingers.touches = {fingers.pointerPosition};
        Frame(fingers);
        // From here on only the touches carry the gesture. A pointer left down would look like a
        // drag beside the pinch and could pan the map.
        fingers.pointerPresent = fingers.pointerDown = false;
        // Step 0 repeats the starting distance, giving the pinch its reference before anything
        // changes. For 200 to 800 the distances are 200, 300 and so on up to 800.
        for (int step = 0; step <= 6; ++step) {
            // The divisor is a float because step / 6 in integers would stay 0 until the last
            // step, making the pinch a single leap.
            float apart = from + (to - from) * (step / 6.0f);
            fingers.touches = {middle - engine::Vector2{apart / 2, 0},
                               middle + engine::Vector2{apart / 2, 0}};
            Frame(fingers);
        }
        // A frame without touches ends the gesture, so the next pinch measures from its own
        // starting distance and not from this one's last.
        fingers.touches.clear();
        Frame(fingers);
    };
    GeoPoint centre = map.position();
    int tapsOnTheMap = 0;
    // Counts over the whole chain, so taps on the zoom buttons must not come through as taps on
    // the map either.
    map.onClick.AddListener([&](double, double) { ++tapsOnTheMap; });
    struct Case {
        const char* gesture;
        std::function<void()> run;
        int zoom;
    };
    // A pinch changes the zoom by the base-2 logarithm of the ratio of distances, in whole levels.
    // 200 to 800 is a factor of 4, two levels, 14 to 16; 800 to 400 is one level down. 40 to 1000
    // is a factor of 25, about 4.64 levels, and counts as 5, so the result is rounded and not cut
    // off.
    for (const Case& c :
         std::vector<Case>{{"+", [&] { press("ZoomInBtn"); }, 16},
                           {"-", [&] { press("ZoomOutBtn"); }, 15},
                           {"wheel up", [&] { wheel(120); }, 16},
                           {"wheel down twice", [&] { wheel(-120), wheel(-120); }, 14},
                           {"fingers four times as far apart", [&] { pinch(200, 800); }, 16},
                           {"fingers to half their distance", [&] { pinch(800, 400); }, 15},
                           {"+ past the limit",
                            [&] {
                                for (int i = 0; i < 10; ++i) press("ZoomInBtn");
                            },
                            map.maxZoom},
                           {"- past the limit",
                            [&] {
                                for (int i = 0; i < 30; ++i) press("ZoomOutBtn");
                            },
                            map.minZoom},
                           {"a wide pinch from the lowest zoom", [&] { pinch(40, 1000); }, map.minZoom + 5},
                           {"wheel past the limit",
                            [&] {
                                for (int i = 0; i < 30; ++i) wheel(120);
                            },
                            map.maxZoom}}) {
        c.run();
        EXPECT_EQ(map.zoom(), c.zoom) << c.gesture;
    }
    EXPECT_EQ(map.position(), centre) << "zooming keeps the centre; a pinch does not pan";
    EXPECT_EQ(tapsOnTheMap, 0) << "a pinch is no tap";
}

TEST_F(MenuMapsTest, TrackModeHidesTheOwnPositionAndTheCentreButton) {
    Cache("MenuMaps.hidePlayerLocation", "true");
    Cache("MenuMaps.tracks.filename", "2024-03-05 14:20:00");
    // Switched on beforehand, so that finding it off after the load proves that the screen itself
    // turned it off.
    location->SetEnabled(true);
    Load("MenuMaps");
    auto& map = Map();
    GeoPoint centre = map.position();
    EXPECT_TRUE(map.markers().empty());
    EXPECT_FALSE(location->enabled());
    // The argument includes inactive objects in the search; the button is expected to be present
    // but switched off.
    auto* button = engine->FindObjectOfType<MapsCenterToPlayer>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf());
    // No such track is stored: nothing is drawn and the map keeps its place.
    EXPECT_TRUE(engine::Log::Contains("Tracks log not found!"));
    EXPECT_TRUE(map.lines().empty());
    EXPECT_EQ(map.position(), centre);
}

// A saved track as the history leaves it: the file under its name and the cache entries for this screen.
void StoreTrack(const std::string& name, const std::string& order, const std::vector<GeoPoint>& points) {
    auto gpx = korvane::main::MapsLogsPath::NewGPX("Domity");
    for (size_t i = 0; i < points.size(); ++i)
        ASSERT_TRUE(gpx->AddWaypoint(points[i], "Record " + std::to_string(i + 1), {}));
    ASSERT_TRUE(korvane::main::TrackFile::Save(name, gpx->Serialize()));
    korvane::main::DataMenu& cache = korvane::main::DataMenu::Instance();
    cache.AddDataCacheMenu("MenuMaps.hidePlayerLocation", "true");
    cache.AddDataCacheMenu("MenuMaps.tracks.filename", name);
    cache.AddDataCacheMenu("MenuMaps.tracks.id_order", order);
}

// Gives a readable placeholder when the header or its text is absent, so a comparison fails with a
// message instead of following a null pointer.
std::string HeaderTitle() {
    auto* header = korvane::main::MenuManager::Instance();
    return header && header->titleTxt ? header->titleTxt->text() : "<no header>";
}

TEST_F(MenuMapsTest, ASavedTrackIsFittedIntoTheViewWithStartAndEndMarkersAndItsOrderAndDateAsTitle) {
    struct Case {
        const char* what;
        std::vector<GeoPoint> points;
        std::string order;
        std::string title;
    };
    // The cases share this name, so every round saves over the previous track, and loading the
    // scene again has to show the new points.
    const std::string name = "2027-01-03 08:00:00_2027-01-03 11:30:00_sales1";
    for (const Case& c :
         std::vector<Case>{{"a few streets",
                            {{106.8272, -6.1754}, {106.8290, -6.1760}, {106.8301, -6.1790}},
                            "ORD-0001",
                            "ORD-0001 - 3 Jan 2027"},
                           {"Jakarta to Bandung",
                            {{106.8272, -6.1754}, {107.0, -6.35}, {107.3, -6.6}, {107.6191, -6.9175}},
                            "ORD-0002",
                            "ORD-0002 - 3 Jan 2027"},
                           {"north-south", {{110.0, -7.9}, {110.01, -6.9}}, "", "3 Jan 2027"}}) {
        SCOPED_TRACE(c.what);
        StoreTrack(name, c.order, c.points);
        Load("MenuMaps");
        auto& map = Map();
        ASSERT_EQ(map.lines().size(), 1u);
        // One less than the margin itself, which leaves room for rounding when a point lies right
        // on its edge.
        for (GeoPoint point : c.points)
            EXPECT_TRUE(Inside(map, point, korvane::main::MenuMaps::kTrackMargin - 1))
                << point.lon << ", " << point.lat << " at zoom " << map.zoom();
        // As close as that allows: one level further in, some point would leave the margin.
        int fitted = map.zoom();
        map.SetZoom(fitted + 1);
        bool allInside = true;
        for (GeoPoint point : c.points)
            allInside = allInside && Inside(map, point, korvane::main::MenuMaps::kTrackMargin);
        EXPECT_FALSE(allInside) << "zoom " << fitted << " is not the closest fit";
        map.SetZoom(fitted);
        // Comparing the whole list fixes the order, start before end, and also shows that no own
        // marker is among them.
        std::vector<std::pair<std::string, GeoPoint>> markers;
        for (auto* marker : map.markers()) markers.emplace_back(marker->label(), marker->position());
        EXPECT_EQ(markers, (std::vector<std::pair<std::string, GeoPoint>>{{"Mulai", c.points.front()},
                                                                          {"Selesai", c.points.back()}}));
        EXPECT_EQ(HeaderTitle(), c.title);
    }
}

TEST_F(MenuMapsTest, TrackTitlesNameTheOrderAndTheStartDate) {
    using korvane::main::MenuMaps;
    struct Case {
        std::string order, track, title;
    };
    // The date comes from the first time stamp in the name: the second track ends in 2027 but is
    // titled 31 Des 2026. A name without a time stamp contributes nothing, and the separator
    // appears only when both order and date are there.
    for (const Case& c : std::vector<Case>{
             {"ORD-0001", "2027-01-03 08:00:00_2027-01-03 09:00:00_sales1", "ORD-0001 - 3 Jan 2027"},
             {"ORD-0042", "2026-12-31 23:59:00_2027-01-01 00:10:00_sales2", "ORD-0042 - 31 Des 2026"},
             {"", "2027-01-03 08:00:00_2027-01-03 09:00:00_sales1", "3 Jan 2027"},
             {"ORD-0001", "my_location", "ORD-0001"},
             {"", "", ""}})
        EXPECT_EQ(MenuMaps::TrackTitle(c.order, c.track), c.title) << c.track;
}

TEST_F(MenuMapsTest, TheBarsMapEntryAfterAViewedTrackOpensTheLiveMap) {
    korvane::main::Account::SetType(korvane::main::AccountType::Sales);
    StoreTrack("2027-01-03 08:00:00_2027-01-03 09:00:00_sales1", "ORD-0001",
               {{106.8, -6.2}, {106.81, -6.21}});
    // Opened through the application's own scene change, with the track's cache entries still in
    // place. The press on the bar's entry further down must lead to the live map in spite of them.
    korvane::main::Scene::Next(korvane::main::SceneEnum::MenuMaps, true);
    Frames(5);
    ASSERT_EQ(Map().lines().size(), 1u);
    korvane::main::MenuManager* header = korvane::main::MenuManager::Instance();
    ASSERT_NE(header, nullptr);
    header->Init();
    Frames(2);
    engine::GameObject* peta = header->gameObject().Find("ButtonBar/MenuMapsBtn");
    ASSERT_NE(peta, nullptr);
    peta->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(5);
    auto& map = Map();
    EXPECT_TRUE(map.lines().empty()) << "no track";
    ASSERT_EQ(map.markers().size(), 1u);
    EXPECT_EQ(map.markers()[0]->label(), "Lokasi Saat Ini");
    auto* button = engine->FindObjectOfType<MapsCenterToPlayer>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().activeInHierarchy());
    EXPECT_EQ(HeaderTitle(), "Peta");
    Push(106.9, -6.3);
    EXPECT_NEAR(map.position().lon, 106.9, 1e-5) << "live and following";
}

TEST_F(MenuMapsTest, TheCentreButtonJumpsFromFarAwayAndGlidesInTileSpaceFromNearby) {
    Load("MenuMaps");
    auto& map = Map();
    auto* button = engine->FindObjectOfType<MapsCenterToPlayer>();
    ASSERT_NE(button, nullptr);
    // As after a drag: the map does not follow the positions pushed below by itself.
    auto* follow = engine->FindObjectOfType<korvane::main::MapsFollowPlayer>();
    ASSERT_NE(follow, nullptr);
    struct Case {
        double tilesEast;
        bool glides;
    };
    // The switch between jump and glide lies somewhere between these two distances. At zoom 15, 2
    // tiles are about 0.022 degrees of longitude and 10 tiles about 0.11.
    for (Case c : {Case{10, false}, {2, true}}) {
        // Needed in every round, because the button used in the previous one turns following back
        // on, and the push below would then move the map before the button is pressed.
        follow->StopFollowing();
        map.SetPositionAndZoom(106.8272, -6.1754, 15);
        GeoPoint from = map.position();
        platform::TilePoint start = WebMercator::CoordinatesToTile(from, 15);
        GeoPoint device = WebMercator::TileToCoordinates({start.x + c.tilesEast, start.y}, 15);
        Push(device.lon, device.lat);
        // The float the service reports, widened, is where the map must end.
        GeoPoint target{location->lastPositionOrZero().x, location->lastPositionOrZero().y};
        button->GetComponent<engine::ui::Button>()->onClick.Invoke();
        // No frame has run since the press, so a jump must be complete within the click itself.
        if (!c.glides) {
            EXPECT_NEAR(map.position().lon, target.lon, 1e-9);
            continue;
        }
        EXPECT_EQ(map.position(), from) << "a glide starts on the next frame";
        Frames(90);  // half of the 3 s
        platform::TilePoint half = WebMercator::CoordinatesToTile(map.position(), 15);
        // Of 180 frames 90 have passed, so 1 of the 2 tiles is covered. At an even pace a frame is
        // worth about 0.011 tiles, so the tolerance forgives one frame but not two.
        EXPECT_NEAR(half.x, start.x + 1, 0.02) << "halfway along the line in tile space";
        EXPECT_NEAR(half.y, start.y, 1e-3);
        EXPECT_EQ(map.zoom(), 15);
        // Together with the 90 before, 185 frames, just past the end of the glide.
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
    placer->onMapClickCallback = [&](double lon, double lat) { told.push_back({lon, lat}); };
    placer->Init();
    placer->Init();  // arming twice does not place twice
    map.onClick.Invoke(106.9, -6.3);
    map.onClick.Invoke(106.95, -6.35);
    ASSERT_EQ(map.markers().size(), 1u) << "the own marker and the first placed one are gone";
    EXPECT_EQ(map.markers()[0]->label(), "Outlet");
    EXPECT_EQ(map.markers()[0]->position(), (GeoPoint{106.95, -6.35}));
    // Catches double arming: two listeners would report four points here, while the marker count
    // could still be 1, since each placement clears the earlier markers.
    EXPECT_EQ(told, (std::vector<GeoPoint>{{106.9, -6.3}, {106.95, -6.35}}));
}

}  // namespace
}  // namespace maps_test
