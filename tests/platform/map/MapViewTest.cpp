// The map widget: projection, where markers and lines land on screen, taps, and where tiles come from.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapFixture.h"
#include "platform/map/TileCache.h"
#include "platform/map/WebMercator.h"

namespace map_test {
namespace {

using platform::GeoPoint;
using platform::TilePoint;
using platform::WebMercator;

// Checks the map from the bare projection up to the live widget. The placement tests centre a map
// on this point at zoom 15 with 256 units to a tile, use Offset to name places as tile steps from
// it, and compare with screen positions worked out by hand. Input is fed through the fixture's
// pointer state, one frame per change. The tile source tests shrink the map to a single visible
// tile and read back, as one byte, which tile its cell shows.
constexpr GeoPoint kJakarta{106.8272, -6.1754};

TEST(WebMercator, JakartaFallsOnItsKnownTilesAndRoundTrips) {
    // At zoom 0 the whole world is one tile, so x is (106.8272 + 180) / 360 = 0.79674. Each zoom
    // level doubles it: times 2^15 that is 26107.649. The whole part is the tile's column, the
    // fraction the place inside it. y counts from the north, so a point south of the equator lies
    // above 0.5 at zoom 0.
    struct Case {
        int zoom;
        double x, y;
    };
    for (Case c : {Case{0, 0.7967422222, 0.5171871978},
                   {15, 26107.6491377778, 16947.1900963382},
                   {19, 417722.3862044445, 271155.0415414115}}) {
        TilePoint tile = WebMercator::CoordinatesToTile(kJakarta, c.zoom);
        EXPECT_NEAR(tile.x, c.x, 1e-6) << "zoom " << c.zoom;
        EXPECT_NEAR(tile.y, c.y, 1e-6) << "zoom " << c.zoom;
    }
    // All four latitudes lie within the square world, which ends near 85.05 degrees. One beyond
    // that is clamped and could not come back as it went in, so 89.9 is checked on its own below.
    for (GeoPoint p : {kJakarta, GeoPoint{-74.0445, 40.6892}, GeoPoint{179.99, -85}, GeoPoint{-180, 0}})
        for (int zoom : {0, 2, 10, 19}) {
            GeoPoint back = WebMercator::TileToCoordinates(WebMercator::CoordinatesToTile(p, zoom), zoom);
            EXPECT_NEAR(back.lon, p.lon, 1e-9) << zoom;
            EXPECT_NEAR(back.lat, p.lat, 1e-9) << zoom;
        }
    EXPECT_NEAR(WebMercator::CoordinatesToTile({0, 89.9}, 1).y, 0, 1e-9) << "clamped to the square world";
}

// The canvas is 1080 x 2400 at scale 1, so the map's centre is the screen point (540, 1200).
class MapPlacement : public MapFixture {};

// Steps are in tiles of the given zoom and may be fractions. Tile y grows southward, so a positive
// second step goes south and lands lower on the screen, where y grows upward.
GeoPoint Offset(GeoPoint from, double tilesEast, double tilesSouth, int zoom) {
    TilePoint t = WebMercator::CoordinatesToTile(from, zoom);
    return WebMercator::TileToCoordinates({t.x + tilesEast, t.y + tilesSouth}, zoom);
}

engine::Vector2 WorldPosition(engine::GameObject& object) {
    engine::Vector3 p = object.transform().position();
    return {p.x, p.y};
}

TEST_F(MapPlacement, MarkersAndLinesLandWhereTheProjectionPutsThem) {
    auto& map = MakeMap();
    struct Case {
        double east, south;
        engine::Vector2 screen;
    };
    // One tile is 256 pixels from the centre (540, 1200). Half a tile west and one and a half
    // south is 540 - 128 = 412 and 1200 - 384 = 816. The north step has a negative sign and a
    // larger screen y.
    for (Case c :
         {Case{0, 0, {540, 1200}}, {1, 0, {796, 1200}}, {0, -1, {540, 1456}}, {-0.5, 1.5, {412, 816}}}) {
        GeoPoint at = Offset(kJakarta, c.east, c.south, 15);
        auto& marker = map.CreateMarker(at.lon, at.lat, "M");
        // Redraw places the new marker at once, so its position can be read without running a
        // frame.
        map.Redraw();
        engine::Vector2 shown = WorldPosition(marker.gameObject());
        EXPECT_NEAR(shown.x, c.screen.x, 0.01) << c.east << "," << c.south;
        EXPECT_NEAR(shown.y, c.screen.y, 0.01) << c.east << "," << c.south;
        EXPECT_NEAR(map.WorldOf(at).x, c.screen.x, 0.01);
    }

    // East one tile, north one tile, then far east (that segment still crosses the map) and a last
    // segment wholly off the map, which is culled.
    auto& line = map.AddLine({kJakarta, Offset(kJakarta, 1, 0, 15), Offset(kJakarta, 1, -1, 15),
                              Offset(kJakarta, 400, 0, 15), Offset(kJakarta, 400, 1, 15)},
                             {0, 1, 0, 1}, 6);
    map.Redraw();
    // Only active children count, as a culled segment may stay behind as an inactive object. Five
    // points make four segments; the last one lies 400 tiles east, about 102,000 pixels off the
    // map, which leaves three.
    std::vector<engine::GameObject*> segments;
    for (size_t i = 0; i < line.gameObject().childCount(); ++i)
        if (line.gameObject().GetChild(i)->activeSelf()) segments.push_back(line.gameObject().GetChild(i));
    ASSERT_EQ(segments.size(), 3u);
    // A segment's position is its middle: between 540 and 796 that is 668. The second one climbs
    // from 1200 to 1456, so its middle is at 1328 and it is turned by 90 degrees.
    EXPECT_NEAR(WorldPosition(*segments[0]).x, 668, 0.01);
    EXPECT_NEAR(WorldPosition(*segments[0]).y, 1200, 0.01);
    EXPECT_NEAR(segments[0]->transform().sizeDelta().x, 256 + 6, 0.01)
        << "reaches half a width past each end";
    EXPECT_NEAR(segments[0]->transform().sizeDelta().y, 6, 1e-6);
    EXPECT_NEAR(segments[1]->transform().localRotationZ(), 90, 1e-3);
    EXPECT_NEAR(WorldPosition(*segments[1]).y, 1328, 0.01);
    EXPECT_EQ(segments[0]->GetComponent<engine::ui::Image>()->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(MapPlacement, ATapReportsTheTappedLongitudeAndLatitude) {
    auto& map = MakeMap();
    std::vector<GeoPoint> clicks;
    map.onClick.AddListener([&](double lon, double lat) { clicks.push_back({lon, lat}); });
    input.pointerPresent = true;
    // One tile right of the centre and half a tile below it, which is why the expected point is
    // one tile east and 0.5 south.
    input.pointerPosition = {540 + 256, 1200 - 128};
    input.pointerDown = true;
    // Press and release each need their own frame, or the map would never see the pointer down.
    Frames();
    input.pointerDown = false;
    Frames();
    ASSERT_EQ(clicks.size(), 1u);
    GeoPoint expected = Offset(kJakarta, 1, 0.5, 15);
    EXPECT_NEAR(clicks[0].lon, expected.lon, 1e-7);
    EXPECT_NEAR(clicks[0].lat, expected.lat, 1e-7);
    EXPECT_EQ(map.lastClick(), clicks[0]);
}

TEST_F(MapPlacement, ADragPansAndIsReportedButMovingTheMapFromCodeIsNot) {
    auto& map = MakeMap();
    int panned = 0;
    map.onPanned.AddListener([&] { ++panned; });
    // Moving the map from code comes first, while the count must still be zero; the next call puts
    // it back on the centre from which the drag is measured.
    map.SetPosition(106.9, -6.2);
    Frames();
    EXPECT_EQ(panned, 0);
    map.SetPositionAndZoom(kJakarta.lon, kJakarta.lat, 15);
    input.pointerPresent = input.pointerDown = true;
    // The first position is the press itself. The moves after it are 60, 100 and 96 pixels, 256 in
    // all, and the whole distance has to count, including what was travelled before the drag was
    // recognised.
    for (float x : {540.0f, 600.0f, 700.0f, 796.0f}) {
        input.pointerPosition = {x, 1200};
        Frames();
    }
    input.pointerDown = false;
    Frames();
    // How many reports one drag gives is left open; the map only has to report it.
    EXPECT_GT(panned, 0);
    // A quarter tile per 64 px: the finger moved one tile east, so the centre is one tile west.
    GeoPoint expected = Offset(kJakarta, -1, 0, 15);
    EXPECT_NEAR(map.position().lon, expected.lon, 1e-7);
    EXPECT_NEAR(map.position().lat, kJakarta.lat, 1e-7);
}

TEST_F(MapPlacement, FitBoundsShowsEveryPointAtTheClosestZoomAndFitsAgainWhenTheRectangleChanges) {
    auto& map = MakeMap();
    auto inside = [&](const std::vector<GeoPoint>& points, float margin) {
        engine::Rect rect{40, 740, 1000, 1000};  // the map's rectangle on the screen
        for (GeoPoint p : points) {
            engine::Vector2 at = map.WorldOf(p);
            if (at.x < rect.x + margin || at.x > rect.xMax() - margin || at.y < rect.y + margin ||
                at.y > rect.yMax() - margin)
                return false;
        }
        return true;
    };
    struct Case {
        const char* what;
        std::vector<GeoPoint> points;
        int zoom;  // -1: whatever fits closest
    };
    // A single point sits in the centre and fits at every zoom, so the closest zoom, 19, is
    // expected outright. The street is 0.3 tile wide at zoom 15: with 800 units between the
    // margins it takes 614 at zoom 18 and would take 1229 at 19.
    for (const Case& c : std::vector<Case>{{"one point", {kJakarta}, 19},
                                           {"a street", {kJakarta, Offset(kJakarta, 0.3, 0.1, 15)}, -1},
                                           {"Jakarta to Bandung", {kJakarta, {107.6191, -6.9175}}, -1},
                                           {"half the world", {{-100, 40}, {100, -40}}, -1}}) {
        map.FitBounds(c.points, 100);
        // One unit less than the margin asked for, so that rounding at the very edge does not fail
        // the test.
        EXPECT_TRUE(inside(c.points, 99)) << c.what << " at " << map.zoom();
        if (c.zoom >= 0) {
            EXPECT_EQ(map.zoom(), c.zoom) << c.what;
            continue;
        }
        int fitted = map.zoom();
        // The zoom is the closest if one step further pushes some point into the margin or off the
        // map.
        map.SetZoom(fitted + 1);
        EXPECT_FALSE(inside(c.points, 100)) << c.what << ": zoom " << fitted << " is not the closest";
        map.SetZoom(fitted);
    }
    // Laid out anew (narrower): the last box is fitted again, so it stays whole.
    std::vector<GeoPoint> track{kJakarta, {107.6191, -6.9175}};
    // The loop ended on another box, so this one has to be fitted last to be the one that is kept.
    // The two cities are 0.0022 of the world's width apart, 577 units at zoom 10, which fits into
    // 800. Once the map is 400 wide only 200 remain between the margins, and that takes zoom 8
    // with 144 units.
    map.FitBounds(track, 100);
    int wide = map.zoom();
    map.transform().SetSizeDelta({400, 1000});
    Frames();
    EXPECT_LT(map.zoom(), wide);
    // The narrower map still has its centre at 540, so its left edge is at 540 - 200 = 340.
    for (GeoPoint p : track) EXPECT_GE(map.WorldOf(p).x, 340 + 99) << "inside the narrower map";
}

TEST_F(MapPlacement, RemovedMarkersAreGoneAtOnceAndTheirHandlesReadNull) {
    auto& map = MakeMap();
    // A Ref and not a plain reference, because the marker is destroyed during the test and the
    // handle must then read null.
    engine::Ref<platform::MapMarker> first = &map.CreateMarker(1, 2, "A");
    map.RemoveAllMarkers();
    map.CreateMarker(3, 4, "B");
    ASSERT_EQ(map.markers().size(), 1u);
    EXPECT_EQ(map.markers()[0]->label(), "B");
    // The list of markers is right at once, but the handle is checked only after a frame, by which
    // time the removed object must be gone.
    Frames();
    EXPECT_FALSE(first);
}

TEST_F(MapPlacement, TooltipStyleListenersSetTheLabelFontInScreenPixels) {
    auto& map = MakeMap();
    // Added before the marker is made, so that the listener has its say when the label gets its
    // style.
    map.onPrepareTooltipStyle.AddListener([](platform::MarkerTooltipStyle& s) { s.fontSize = 67; });
    auto& marker = map.CreateMarker(kJakarta.lon, kJakarta.lat, "Lokasi Saat Ini");
    map.Redraw();
    auto* text = marker.gameObject().Find("Label/Text")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "Lokasi Saat Ini");
    EXPECT_EQ(text->fontSize, 67);
}

// Tile sources. The map centre is put in the middle of tile (26107, 16947) at zoom 15 and the map made
// small, so exactly that tile is visible.
class MapTiles : public MapFixture {
protected:
    // The settings are made before the map wakes, and they replace the fixture's size and
    // position. From the middle of a 256-unit tile the map reaches 50 units each way, so no
    // neighbour comes into view. The cache directory is the same for every map of a test, which
    // lets a second map find what the first one stored.
    platform::MapView& OneTileMap(const std::string& source) {
        return MakeMap([&](platform::MapView& map) {
            map.tileSource = source;
            map.tileCacheDirectory = (dir / "cache").string();
            map.gameObject().transform().SetSizeDelta({100, 100});
            GeoPoint middle = WebMercator::TileToCoordinates({26107.5, 16947.5}, 15);
            map.SetPosition(middle.lon, middle.lat);
        });
    }
    // A single byte is a whole tile to the fixture's decoder. It must not be 0, which stands for a
    // damaged one.
    void WriteTile(const std::filesystem::path& file, uint8_t first) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).put(static_cast<char>(first));
    }
};

TEST_F(MapTiles, TheSourceIsChosenByItsSpecAndAnUnusableOneFallsBackToTheGrid) {
    WriteTile(dir / "tiles/15/26107/16947.png", 7);
    std::string mbtiles = (dir / "area.mbtiles").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(mbtiles.c_str(), &db), SQLITE_OK);
    // MBTiles rows count from the south: row 2^15 - 1 - 16947.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                           "tile_data BLOB); INSERT INTO tiles VALUES (15, 26107, 15820, x'09');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before a map opens the same file.
    sqlite3_close(db);
    std::ofstream(dir / "not-a-db.mbtiles") << "hello";

    struct Case {
        std::string source;
        int shown;     // first byte of the cell's texture, 0 for a plain grid cell
        bool layered;  // a tile layer was opened
    };
    // The directory's tile ends in 7 and the database's in 9, so the byte shown also tells which
    // source was read. An empty source is a plain choice of the grid and need not be logged; the
    // other failures must be.
    for (const Case& c : std::vector<Case>{{"", 0, false},
                                           {(dir / "tiles").string(), 7, true},
                                           {(dir / "empty").string(), 0, false},
                                           {mbtiles, 9, true},
                                           {"mbtiles:" + mbtiles, 9, true},
                                           {(dir / "not-a-db.mbtiles").string(), 0, false},
                                           {"https://tiles.example/tile.png", 0, false}}) {
        // Cleared for each case, or the message of an earlier one would satisfy the check.
        engine::Log::ClearRecent();
        auto& map = OneTileMap(c.source);
        EXPECT_EQ(map.tileLayer() != nullptr, c.layered) << c.source;
        // Comparing the whole list also proves that exactly one cell is active.
        EXPECT_EQ(CellBytes(map), std::vector<int>{c.shown}) << c.source;
        if (!c.source.empty() && !c.layered) {
            EXPECT_TRUE(engine::Log::Contains("showing a grid")) << c.source;
        }
    }
}

TEST_F(MapTiles, UrlTilesAreFetchedOnceThroughHttpAndThenServedFromTheDiskCache) {
    const std::string url = "https://tiles.example/{z}/{x}/{y}.png?key=secret";
    auto& first = OneTileMap(url);
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->sent[0].request.url, "https://tiles.example/15/26107/16947.png?key=secret");
    EXPECT_EQ(CellBytes(first), std::vector<int>{0}) << "a grid cell while the tile is on its way";
    Frames(3);
    EXPECT_EQ(http->sent.size(), 1u) << "one request per tile while it is in flight";
    // PngLike is needed here, as a URL source stores only what starts like a PNG.
    http->Answer(0, 200, PngLike(5));
    Frames(2);
    EXPECT_EQ(CellBytes(first), std::vector<int>{5});
    EXPECT_TRUE(std::filesystem::exists(dir / "cache/tiles.db"));

    // A new widget with the same source and cache directory while the count of requests stays at
    // one: its tile can only come from what was kept of the first download.
    auto& second = OneTileMap(url);
    EXPECT_EQ(http->sent.size(), 1u) << "the cached tile makes no request";
    EXPECT_EQ(CellBytes(second), std::vector<int>{5});
}

TEST_F(MapTiles, AFailedDownloadLeavesTheGridAndIsLoggedWithoutTheQuery) {
    engine::Log::ClearRecent();
    auto& map = OneTileMap("https://tiles.example/{z}/{x}/{y}.png?key=secret");
    ASSERT_EQ(http->sent.size(), 1u);
    http->Answer(0, 404, "");
    Frames(3);
    EXPECT_EQ(CellBytes(map), std::vector<int>{0});
    EXPECT_EQ(http->sent.size(), 1u) << "not asked again at once";
    EXPECT_TRUE(engine::Log::Contains("tiles.example/15/26107/16947.png failed"));
    EXPECT_FALSE(engine::Log::Contains("secret"));
    // Opened apart from the map to look at the file itself. A failed answer must leave no row, or
    // it would later be served as a tile.
    auto cache = platform::TileCache::Open(dir / "cache/tiles.db", 1 << 20);
    ASSERT_TRUE(cache) << cache.error();
    EXPECT_EQ(cache.value()->storedTiles(), 0u);
}

}  // namespace
}  // namespace map_test
