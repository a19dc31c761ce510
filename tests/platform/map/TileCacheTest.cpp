// The disk cache of downloaded tiles: what it keeps, what it evicts at its bound, and what it does with a
// damaged file or a full disk.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "fixtures/StorageFaults.h"
#include "platform/map/TileCache.h"

namespace map_test {
namespace {

namespace fs = std::filesystem;
using platform::TileCache;
using platform::TileKey;

// Drives TileCache directly on a database file in a scratch directory, with tiles that are runs of
// one byte, so that a wrong or damaged tile shows in a comparison. Most tests fill a cache, close
// it by leaving its scope, and open the same file again to see what lasted. Sizes are counted in
// tile bytes alone, which lets the expected totals be added up by hand. Time comes from a pinned
// clock that the tests move themselves.
std::vector<uint8_t> Bytes(size_t size, uint8_t fill) { return std::vector<uint8_t>(size, fill); }

// Neither the scratch directory nor the folders above the database are created here, so opening a
// cache has to make them.
class TileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tile-cache-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "maps/tiles/tiles.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A failed open is recorded with its error and gives null, so callers assert on the result
    // before they use it.
    std::unique_ptr<TileCache> Open(uint64_t maxBytes) {
        auto opened = TileCache::Open(file, maxBytes);
        EXPECT_TRUE(opened) << opened.error();
        return opened ? std::move(opened.value()) : nullptr;
    }

    fs::path dir, file;
    // The start is a round number of seconds, so an expected fetch time is this number plus what
    // the test has advanced.
    engine::Clock::Pin clock{std::chrono::system_clock::from_time_t(1'700'000'000)};
};

TEST_F(TileCacheTest, KeepsTilesPerSourceAndAcrossAReopen) {
    const TileKey a{15, 26107, 16947}, b{15, 26108, 16947};
    {
        auto cache = Open(1 << 20);
        ASSERT_TRUE(cache);
        // Tile a is stored under both sources with different bytes, which shows that the source is
        // part of the key.
        EXPECT_TRUE(cache->Put("https://one/{z}/{x}/{y}.png", a, Bytes(300, 1)));
        clock.Advance(std::chrono::seconds{60});
        EXPECT_TRUE(cache->Put("https://one/{z}/{x}/{y}.png", b, Bytes(200, 2)));
        EXPECT_TRUE(cache->Put("https://two/{z}/{x}/{y}.png", a, Bytes(100, 3)));
        // Stored again: the new bytes and the new time replace the old.
        EXPECT_TRUE(cache->Put("https://two/{z}/{x}/{y}.png", a, Bytes(50, 4)));
        // 300 + 200 + 50: the replaced 100 bytes no longer count, and the tile is still one tile.
        EXPECT_EQ(cache->storedBytes(), 550u);
        EXPECT_EQ(cache->storedTiles(), 3u);
    }
    // An hour passes before the reopen, yet the times below must be those of the stores and not of
    // the opening.
    clock.Advance(std::chrono::hours{1});
    auto cache = Open(1 << 20);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->storedBytes(), 550u);
    struct Case {
        const char* source;
        TileKey key;
        std::vector<uint8_t> bytes;  // empty: not there
        int64_t fetchedAt;
    };
    // The last two are misses: a tile held only for the other source, and the same column and row
    // at another zoom.
    for (const Case& c : {Case{"https://one/{z}/{x}/{y}.png", a, Bytes(300, 1), 1'700'000'000},
                          {"https://one/{z}/{x}/{y}.png", b, Bytes(200, 2), 1'700'000'060},
                          {"https://two/{z}/{x}/{y}.png", a, Bytes(50, 4), 1'700'000'060},
                          {"https://two/{z}/{x}/{y}.png", b, {}, 0},
                          {"https://one/{z}/{x}/{y}.png", {14, 26107, 16947}, {}, 0}}) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.key.z) + "/" + std::to_string(c.key.x));
        auto hit = cache->Get(c.source, c.key);
        ASSERT_EQ(hit.has_value(), !c.bytes.empty());
        if (!hit) continue;
        EXPECT_EQ(hit->bytes, c.bytes);
        EXPECT_EQ(hit->fetchedAt, c.fetchedAt);
    }
    cache->Drop("https://one/{z}/{x}/{y}.png", a);
    EXPECT_FALSE(cache->Get("https://one/{z}/{x}/{y}.png", a));
    // 550 less the 300 bytes of the dropped tile.
    EXPECT_EQ(cache->storedBytes(), 250u);
}

TEST_F(TileCacheTest, EvictsTheLeastRecentlyUsedTilesAtTheBound) {
    // Each step stores a tile of the given size ('p'), reads one ('g') or reopens the cache ('r'), so that
    // the order of use must also survive a restart.
    struct Step {
        char op;
        int tile;
        size_t size = 0;
    };
    struct Case {
        const char* name;
        uint64_t bound;
        std::vector<Step> steps;
        std::vector<int> kept;
        uint64_t storedBytes;
    };
    // Tiles 1, 2 and 3 of 400 bytes make 1200, over the bound of 1000, so one goes and 800 remain.
    // Replacing tile 1 with 100 bytes first gives 100 + 400 + 400 = 900 and nothing has to go. The
    // tile of 900 pushes out all three of 300, since even one of them would make 1200. A tile of
    // 1001 is refused before anything is evicted for it.
    const Case cases[] = {
        {"the oldest goes", 1000, {{'p', 1, 400}, {'p', 2, 400}, {'p', 3, 400}}, {2, 3}, 800},
        {"a read makes a tile young",
         1000,
         {{'p', 1, 400}, {'p', 2, 400}, {'g', 1}, {'p', 3, 400}},
         {1, 3},
         800},
        {"the order of use survives a reopen",
         1000,
         {{'p', 1, 400}, {'p', 2, 400}, {'g', 1}, {'r', 0}, {'p', 3, 400}},
         {1, 3},
         800},
        {"exactly at the bound all stay", 1000, {{'p', 1, 500}, {'p', 2, 500}}, {1, 2}, 1000},
        {"a replaced tile counts its new size",
         1000,
         {{'p', 1, 400}, {'p', 2, 400}, {'p', 1, 100}, {'p', 3, 400}},
         {1, 2, 3},
         900},
        {"a big tile pushes out several",
         1000,
         {{'p', 1, 300}, {'p', 2, 300}, {'p', 3, 300}, {'p', 4, 900}},
         {4},
         900},
        {"a tile larger than the bound is not kept", 1000, {{'p', 1, 300}, {'p', 2, 1001}}, {1}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no file, or the tiles of the case before would count towards the
        // bound.
        fs::remove_all(dir);
        auto cache = Open(c.bound);
        ASSERT_TRUE(cache);
        // No step moves the clock, so all tiles carry the same time and the order of use cannot be
        // told from it.
        for (const Step& step : c.steps) {
            TileKey key{16, step.tile, 7};
            if (step.op == 'p') {
                // A tile of exactly the bound would be accepted; only a larger one makes Put
                // return false.
                EXPECT_EQ(cache->Put("s", key, Bytes(step.size, static_cast<uint8_t>(step.tile))),
                          step.size <= c.bound);
            } else if (step.op == 'g') {
                EXPECT_TRUE(cache->Get("s", key));
            } else {
                // Closed explicitly first. Assigning the new cache alone would open the file a
                // second time while the old connection was still there.
                cache.reset();
                cache = Open(c.bound);
                ASSERT_TRUE(cache);
            }
        }
        std::vector<int> kept;
        // Asking changes the order of use, which no longer matters here.
        for (int tile = 1; tile <= 4; ++tile)
            if (cache->Get("s", {16, tile, 7})) kept.push_back(tile);
        // Tiles are asked for in rising order, so the expected lists are written that way and say
        // nothing about the order of use.
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(cache->storedBytes(), c.storedBytes);
        EXPECT_LE(cache->storedBytes(), c.bound);
    }
}

TEST_F(TileCacheTest, ALowerBoundEvictsWhenTheCacheOpens) {
    {
        auto cache = Open(10000);
        ASSERT_TRUE(cache);
        for (int tile = 1; tile <= 5; ++tile) ASSERT_TRUE(cache->Put("s", {16, tile, 7}, Bytes(1000, 1)));
        // The read makes tile 1 the youngest, so the order from the oldest is 2, 3, 4, 5, 1.
        ASSERT_TRUE(cache->Get("s", {16, 1, 7}));
    }
    auto cache = Open(2500);
    ASSERT_TRUE(cache);
    // Two tiles of 1000 fit into 2500 and three do not. The size is checked before any read or
    // store, so opening alone must have evicted the rest.
    EXPECT_EQ(cache->storedBytes(), 2000u);
    std::vector<int> kept;
    for (int tile = 1; tile <= 5; ++tile)
        if (cache->Get("s", {16, tile, 7})) kept.push_back(tile);
    EXPECT_EQ(kept, (std::vector<int>{1, 5}));
}

// Every kind of damage gets the same demands: the cache opens, a tile is either whole or missing,
// the damage is logged, and a new tile can be stored and read.
TEST_F(TileCacheTest, ADamagedFileIsStartedAgainAndNeverServesDamagedBytes) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"not a database", [this] { std::ofstream(file, std::ios::trunc) << "<html>not a database</html>"; }},
        {"pages overwritten",
         [this] {
             // Past the first page: the schema survives, the rows and the index do not.
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             // The junk covers bytes 4096 to 20479, well within the file, as the tiles alone take
             // 120,000 bytes.
             out.seekp(4096);
             std::string junk(16384, '\x55');
             out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"version bytes damaged",
         [this] {
             // A write version SQLite does not know makes the file read-only.
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             // A file like this can still be read, so the damage may show only when something is
             // written; the store at the end of the loop depends on it being dealt with.
             out.seekp(18);
             out.put('\xF5');
         }},
        {"a record too big in the schema, as the fuzzer found it",
         [this] {
             fs::copy_file(std::string(FIELDSALES_TILE_SEEDS) + "/record-too-big.sqlite", file,
                           fs::copy_options::overwrite_existing);
         }},
        {"a database of another shape",
         [this] {
             // Removed first, so that the new file holds nothing but this table. It is a sound
             // database, but its table has no column for the source.
             fs::remove(file);
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE tiles(zoom_level, tile_column, tile_row, tile_data)", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        {
            auto cache = Open(1 << 20);
            ASSERT_TRUE(cache);
            // Each tile has its own fill byte, so a row that came back under the wrong key would
            // be noticed as well.
            for (int tile = 0; tile < 40; ++tile)
                ASSERT_TRUE(cache->Put("s", {16, tile, 7}, Bytes(3000, static_cast<uint8_t>(tile + 1))));
        }
        // Closing the last connection moved everything into the main file.
        ASSERT_FALSE(fs::exists(file.string() + "-wal"));
        // No connection is open at this point and no log file is left beside the database, so
        // nothing can cover up or undo the damage.
        c.damage();
        engine::Log::ClearRecent();
        auto cache = Open(1 << 20);
        ASSERT_TRUE(cache);
        for (int tile = 0; tile < 40; ++tile) {
            auto hit = cache->Get("s", {16, tile, 7});
            // A miss is accepted, since how much is rescued is left open; bytes that differ from
            // what was stored are not.
            if (hit) {
                EXPECT_EQ(hit->bytes, Bytes(3000, static_cast<uint8_t>(tile + 1))) << tile;
            }
        }
        // Looked for only after the reads, because damage deep in the file may not be found on
        // opening.
        EXPECT_TRUE(engine::Log::Contains("tile cache")) << "the damage is logged";
        EXPECT_TRUE(cache->Put("s", {16, 99, 7}, Bytes(10, 9)));
        auto fresh = cache->Get("s", {16, 99, 7});
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->bytes, Bytes(10, 9));
    }
}

TEST_F(TileCacheTest, AFullDiskFailsTheStoreAndKeepsWhatWasThere) {
    // The bound is far above the few thousand bytes stored, so a missing tile cannot be put down
    // to eviction.
    auto cache = Open(1 << 20);
    ASSERT_TRUE(cache);
    ASSERT_TRUE(cache->Put("s", {16, 1, 7}, Bytes(2000, 1)));
    engine::Log::ClearRecent();
    {
        // The limit lasts until the end of this block, so the last store of the test runs without
        // it.
        robustness_test::ScopedFileSizeLimit full(1);
        if (!full.ok()) GTEST_SKIP() << "cannot limit the file size here";
        EXPECT_FALSE(cache->Put("s", {16, 2, 7}, Bytes(2000, 2)));
    }
    EXPECT_TRUE(engine::Log::Contains("tile cache failed"));
    // The failed tile must not be counted, or the total would drift from what is on disk.
    EXPECT_EQ(cache->storedBytes(), 2000u);
    auto kept = cache->Get("s", {16, 1, 7});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes, Bytes(2000, 1));
    EXPECT_FALSE(cache->Get("s", {16, 2, 7}));
    // The same cache object is used without a reopen, so a failed store must not leave it unable
    // to write.
    EXPECT_TRUE(cache->Put("s", {16, 2, 7}, Bytes(2000, 2))) << "room again once the disk has it";
}

}  // namespace
}  // namespace map_test
