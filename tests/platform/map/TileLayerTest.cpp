// Tiles from a URL template over a scripted Http: how many requests, for which tiles, how often; what the
// map shows when the server cannot be had ("Peta offline") and when it is back; the credit line.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapFixture.h"
#include "platform/map/MapPainter.h"
#include "platform/map/TileCache.h"
#include "platform/map/TileLayer.h"
#include "platform/map/UrlTileSource.h"
#include "platform/map/WebMercator.h"

namespace map_test {
namespace {

using platform::HttpFailure;
using platform::UrlTileSource;

// Besides naming the requests, the template is the source a tile is cached under: the damaged-tile
// test plants its tile with it.
constexpr const char* kUrl = "https://tiles.example/{z}/{x}/{y}.png";
constexpr const char* kAgent = "Domity/9.9 (+help@example.com)";
constexpr int64_t kDay = 24 * 3600;

class UrlTiles : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // Configure is static, so the settings outlive this fixture; they go in before a map is
        // made, and TearDown puts the empty ones back.
        UrlTileSource::Configure({kAgent, 1 << 20});
    }
    void TearDown() override {
        UrlTileSource::Configure({});
        MapFixture::TearDown();
    }

    // The default map shows the 5 x 5 tiles x 26105..26109, y 16945..16949 at zoom 15; `oneTile` makes it
    // small and centred on tile (26107, 16947) alone.
    platform::MapView& UrlMap(const std::string& cache, bool oneTile, const std::string& source = kUrl) {
        return MakeMap([&](platform::MapView& map) {
            map.tileSource = source;
            map.tileCacheDirectory = (dir / cache).string();
            if (!oneTile) return;
            // Whole tile numbers are a tile's corner, so 26107.5, 16947.5 is the middle of tile
            // (26107, 16947). A map 100 units wide reaches 50 from there and stays inside it,
            // which gives the tests exactly one request to answer.
            map.gameObject().transform().SetSizeDelta({100, 100});
            platform::GeoPoint middle = platform::WebMercator::TileToCoordinates({26107.5, 16947.5}, 15);
            map.SetPosition(middle.lon, middle.lat);
        });
    }
    size_t Open() const {
        size_t open = 0;
        for (auto& sent : http->sent) open += !sent.transfer->done();
        return open;
    }
    // The last request still in flight.
    size_t LastOpen() const {
        for (size_t i = http->sent.size(); i-- > 0;)
            if (!http->sent[i].transfer->done()) return i;
        ADD_FAILURE() << "no request in flight";
        return 0;
    }
    // The note `name` under the map when it is shown, else nullptr.
    static engine::ui::Text* Note(platform::MapView& map, const char* name) {
        engine::GameObject* note = map.gameObject().Find("Notes");
        note = note ? note->Find(name) : nullptr;
        // A note that exists but is switched off, itself or through a parent, counts as not shown.
        if (!note || !note->activeInHierarchy()) return nullptr;
        engine::GameObject* text = note->Find("Text");
        return text ? text->GetComponent<engine::ui::Text>() : nullptr;
    }
    void WriteTileFile(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).put(7);
    }
    size_t StoredTiles(const std::string& cache) {
        // Opens the same tiles.db through a handle that lives for this call. Zero also stands for
        // a cache that would not open.
        auto opened = platform::TileCache::Open(dir / cache / "tiles.db", 1 << 20);
        return opened ? opened.value()->storedTiles() : 0;
    }

    // Tiles age by this pinned clock, so a test makes one a week old with Advance instead of
    // waiting.
    engine::Clock::Pin wallClock{std::chrono::system_clock::from_time_t(1'700'000'000)};
};

TEST_F(UrlTiles, DownloadsKeepToTheCapCarryTheUserAgentAndAreOnlyForTilesInView) {
    auto& map = UrlMap("cache", false);
    std::set<std::string> expected;
    for (int x = 26105; x <= 26109; ++x)
        for (int y = 16945; y <= 16949; ++y)
            expected.insert("https://tiles.example/15/" + std::to_string(x) + "/" + std::to_string(y) +
                            ".png");
    size_t mostOpen = 0;
    // At two a round the 25 tiles need 13 rounds (twelve pairs and a single), and the 14th finds
    // nothing open; 40 is just the stop for requests that never end.
    for (int round = 0; round < 40; ++round) {
        Frames(3);
        size_t open = Open();
        mostOpen = std::max(mostOpen, open);
        if (open == 0) break;
        // 1 + i keeps the byte away from 0, the value of a cell without a tile, so the count of
        // zeros at the end finds gaps.
        for (size_t i = 0; i < http->sent.size(); ++i)
            if (!http->sent[i].transfer->done()) http->Answer(i, 200, PngLike(static_cast<uint8_t>(1 + i)));
    }
    EXPECT_EQ(mostOpen, 2u) << "a few at most";
    std::set<std::string> asked;
    for (auto& sent : http->sent) {
        asked.insert(sent.request.url);
        EXPECT_EQ(sent.Header("User-Agent"), kAgent);
    }
    // The set below would hide a tile asked for twice; its being equal together with 25 requests
    // in all rules that out.
    EXPECT_EQ(http->sent.size(), expected.size()) << "each tile once";
    EXPECT_EQ(asked, expected);
    std::vector<int> shown = CellBytes(map);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), 0) << "every cell shows its tile";
}

TEST_F(UrlTiles, ACachedTileIsNotFetchedAgainUntilItIsAWeekOld) {
    struct Case {
        int64_t age;
        bool refreshed;
    };
    int round = 0;
    // The limit itself counts as old: 7 days less a minute sends nothing, 7 days to the second
    // sends a request.
    for (Case c :
         {Case{0, false}, {6 * kDay, false}, {7 * kDay - 60, false}, {7 * kDay, true}, {30 * kDay, true}}) {
        SCOPED_TRACE(std::to_string(c.age / kDay) + " days");
        std::string cache = "cache-" + std::to_string(++round);
        UrlMap(cache, true);
        ASSERT_EQ(Open(), 1u);
        http->Answer(LastOpen(), 200, PngLike(5));
        Frames(2);
        // The clock runs on from case to case, but each case stores its tile at the current time,
        // so the tile's age is c.age alone.
        wallClock.Advance(std::chrono::seconds{c.age});
        size_t before = http->sent.size();

        auto& again = UrlMap(cache, true);
        EXPECT_EQ(CellBytes(again), std::vector<int>{5}) << "the cached copy shows at once";
        ASSERT_EQ(http->sent.size(), before + (c.refreshed ? 1 : 0));
        if (!c.refreshed) continue;
        // Byte 6 instead of 5 tells the new copy from the old. The third map, made at the same
        // clock time, must then show 6 without a request: storing the copy also restarted its
        // week.
        http->Answer(LastOpen(), 200, PngLike(6));
        Frames(2);
        auto& later = UrlMap(cache, true);
        EXPECT_EQ(CellBytes(later), std::vector<int>{6}) << "the new copy replaced the old one";
        EXPECT_EQ(http->sent.size(), before + 1) << "and is fresh again";
    }
}

TEST_F(UrlTiles, WithoutTheServerTheGridShowsPetaOfflineUntilTilesCome) {
    auto& map = UrlMap("cache", false);
    ASSERT_EQ(Open(), 2u);
    EXPECT_EQ(Note(map, "Offline"), nullptr) << "no note while the first tiles are on their way";
    http->Fail(0, "Could not resolve host: tiles.example", HttpFailure::NoConnection);
    http->Fail(1, "Could not resolve host: tiles.example", HttpFailure::NoConnection);
    Frames(2);
    engine::ui::Text* note = Note(map, "Offline");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Peta offline");
    EXPECT_EQ(http->sent.size(), 2u) << "no more requests once the server is out of reach";

    // One probe after 5 s, then after 10 s more; the note stays through them.
    Frames(60 * 4);
    EXPECT_EQ(http->sent.size(), 2u);
    // At 60 frames a second, the 242 frames so far are about 4 s after the failures; 120 more pass
    // the 5 s mark.
    Frames(60 * 2);
    ASSERT_EQ(http->sent.size(), 3u);
    Frames(60);
    EXPECT_EQ(http->sent.size(), 3u) << "one probe at a time";
    EXPECT_NE(Note(map, "Offline"), nullptr);
    http->Answer(2, 503, "busy");
    // The probe left about 5 s after the failures and its answer came at about 7 s. Nine more
    // seconds make 11 s since the probe left but 9 since it failed, so no request here means that
    // the 10 s run from the failure.
    Frames(60 * 9);
    EXPECT_EQ(http->sent.size(), 3u) << "the pause doubles";
    Frames(60 * 2);
    ASSERT_EQ(http->sent.size(), 4u);
    EXPECT_NE(Note(map, "Offline"), nullptr);

    // The probe gets through: the other tiles are asked for at once and the note goes.
    http->Answer(3, 200, PngLike(9));
    Frames(3);
    EXPECT_EQ(Note(map, "Offline"), nullptr);
    EXPECT_EQ(Open(), 2u);
    for (int round = 0; round < 40 && Open() > 0; ++round) {
        for (size_t i = 0; i < http->sent.size(); ++i)
            if (!http->sent[i].transfer->done()) http->Answer(i, 200, PngLike(7));
        Frames(3);
    }
    std::vector<int> shown = CellBytes(map);
    // No zero is left, so the two tiles whose requests failed at the start were asked for again.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), 0);
    EXPECT_EQ(Note(map, "Offline"), nullptr);
}

TEST_F(UrlTiles, WhatEachAnswerLeavesOnTheMapAndInTheCache) {
    struct Case {
        const char* name;
        long status;  // 0: no answer at all
        std::string body;
        int shown;
        bool offline;
        size_t stored;
    };
    // The note tells a server out of reach from a tile that is not there. A 404 or an empty 200
    // leaves a plain cell and no note; HTML under 200, a 503, a 403 and no answer bring the note.
    // Only the two pictures are stored, so an error page never takes a tile's place in the cache.
    const Case cases[] = {
        {"a PNG", 200, PngLike(5), 5, false, 1},
        {"a JPEG", 200, std::string("\xFF\xD8\xFF\xE0", 4) + char(8), 8, false, 1},
        {"a portal's sign-in page", 200, "<html><body>Masuk ke Wi-Fi</body></html>", 0, true, 0},
        {"no such tile", 404, "Not Found", 0, false, 0},
        {"an empty answer", 200, "", 0, false, 0},
        {"a server error", 503, "<html>busy</html>", 0, true, 0},
        {"refused", 403, "Access blocked", 0, true, 0},
        {"no network", 0, "", 0, true, 0},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearRecent();
        std::string cache = "cache-" + std::to_string(++round);
        auto& map = UrlMap(cache, true);
        // Holds after an offline case too: a new map starts by asking, whatever the one before ran
        // into.
        ASSERT_EQ(Open(), 1u);
        if (c.status)
            http->Answer(LastOpen(), c.status, c.body);
        else
            http->Fail(LastOpen(), "Could not resolve host: tiles.example", HttpFailure::NoConnection);
        Frames(3);
        EXPECT_EQ(CellBytes(map), std::vector<int>{c.shown});
        EXPECT_EQ(Note(map, "Offline") != nullptr, c.offline);
        EXPECT_EQ(StoredTiles(cache), c.stored);
        // The failure is logged whenever no tile shows, with or without the note.
        EXPECT_EQ(engine::Log::Contains("tiles.example/15/26107/16947.png failed"), c.shown == 0);
        EXPECT_EQ(Open(), 0u) << "nothing asked again at once";
    }
}

TEST_F(UrlTiles, ADownloadThatHangsIsGivenUpAfterTwentySeconds) {
    auto& map = UrlMap("cache", true);
    ASSERT_EQ(Open(), 1u);
    Frames(60 * 19);
    EXPECT_EQ(http->aborted, 0);
    EXPECT_EQ(Note(map, "Offline"), nullptr);
    // 19 s and then 21 s sit on either side of the limit. Giving up sends nothing in its place: no
    // request is open afterwards.
    Frames(60 * 2);
    EXPECT_EQ(http->aborted, 1);
    EXPECT_EQ(Open(), 0u);
    EXPECT_NE(Note(map, "Offline"), nullptr) << "a server that does not answer is no server";
}

TEST_F(UrlTiles, ADamagedCachedTileIsDroppedAndFetchedAgain) {
    {
        // The block closes this handle on tiles.db before the map opens the file.
        auto cache = platform::TileCache::Open(dir / "cache/tiles.db", 1 << 20);
        ASSERT_TRUE(cache);
        // A tile with byte 0 yields no picture, here or from the server further down.
        std::string damaged = PngLike(0);
        ASSERT_TRUE(cache.value()->Put(kUrl, {15, 26107, 16947},
                                       {reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()}));
    }
    auto& map = UrlMap("cache", true);
    Frames(2);
    ASSERT_EQ(http->sent.size(), 1u) << "the damaged copy is replaced";
    http->Answer(0, 200, PngLike(6));
    Frames(3);
    EXPECT_EQ(CellBytes(map), std::vector<int>{6});
    EXPECT_EQ(CellBytes(UrlMap("cache", true)), std::vector<int>{6}) << "the new copy is what is kept";

    // A server that sends damaged tiles is not asked again and again.
    auto& other = UrlMap("other", true);
    ASSERT_EQ(Open(), 1u);
    http->Answer(LastOpen(), 200, PngLike(0));
    Frames(60 * 10);
    EXPECT_EQ(CellBytes(other), std::vector<int>{0});
    // One request for each of the two caches over the whole test: the second map on "cache" sent
    // none, and ten seconds after its damaged tile the other map had not asked again.
    EXPECT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(StoredTiles("other"), 0u);
}

TEST_F(UrlTiles, TheCreditLineShowsUnderUrlTilesOnly) {
    WriteTileFile(dir / "tiles/15/26107/16947.png");
    struct Case {
        std::string source;
        bool credit;
    };
    for (const Case& c :
         {Case{kUrl, true}, {(dir / "tiles").string(), false}, {"", false}, {"none", false}}) {
        SCOPED_TRACE(c.source);
        engine::Log::ClearRecent();
        auto& map = UrlMap("cache", false, c.source);
        EXPECT_EQ(map.tileLayer() != nullptr,
                  c.source.starts_with("https://") || c.source.ends_with("tiles"));
        EXPECT_FALSE(engine::Log::Contains("showing a grid"));
        engine::ui::Text* credit = Note(map, "Attribution");
        ASSERT_EQ(credit != nullptr, c.credit);
        if (!credit) continue;
        EXPECT_EQ(credit->text(), "(c) OpenStreetMap contributors");
        // The canvas is at the reference width, so its units are the 1080 px reference's pixels.
        EXPECT_GE(credit->fontSize, 36);
        auto* backing = credit->gameObject().parent()->GetComponent<engine::ui::Image>();
        ASSERT_NE(backing, nullptr);
        EXPECT_GT(backing->color.a, 0.5f);
        EXPECT_GT(std::min({backing->color.r, backing->color.g, backing->color.b}), 0.9f)
            << "a light backing";
        EXPECT_LT(credit->color.r + credit->color.g + credit->color.b, 0.5f) << "dark letters";
        // In the map's lower left corner, all of it inside the map.
        engine::Rect area = map.transform().WorldRect();
        engine::Rect shown = credit->gameObject().parent()->transform().WorldRect();
        // y grows upwards, so a rect's y is its lower edge. With the two checks that follow, the
        // gaps at the left and below lie from 0 to under 20 units.
        EXPECT_LT(shown.y - area.y, 20);
        EXPECT_LT(shown.x - area.x, 20);
        EXPECT_GE(shown.x, area.x);
        EXPECT_GE(shown.y, area.y);
        EXPECT_GE(shown.height, 36);
    }
}

}  // namespace
}  // namespace map_test
