// A file of map tiles as the app finds it on disk: an MBTiles file named by the settings, and the cache of
// downloaded tiles, which a crash or a full disk may have damaged. Properties: an MBTiles file either opens
// or is refused with an error naming it, and an opened one answers every tile with bytes or as missing;
// the cache always opens (a damaged file is started again), keeps a tile stored in it and stays within its
// bound.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzCheck.h"
#include "engine/Clock.h"
#include "platform/map/MBTilesSource.h"
#include "platform/map/TileCache.h"

namespace {

std::string gDirectory;

void Write(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Tiles(std::string_view bytes) {
    const std::string path = gDirectory + "/map.mbtiles";
    Write(path, bytes);
    auto source = platform::MBTilesSource::Open(path);
    if (!source) {
        FUZZ_CHECK(source.error().find(path) != std::string::npos);
        return;
    }
    for (platform::TileKey key :
         {platform::TileKey{0, 0, 0}, {1, 1, 0}, {2, 3, 3}, {-1, -1, -1}, {31, 0, 0}}) {
        platform::TileFetch fetch = source.value()->Fetch(key);
        FUZZ_CHECK(fetch.state == platform::TileFetch::State::Missing ||
                   (fetch.state == platform::TileFetch::State::Ready && !fetch.bytes.empty()));
    }
}

void Cache(std::string_view bytes) {
    const std::string path = gDirectory + "/tiles.sqlite";
    Write(path, bytes);
    constexpr uint64_t kBound = 4096;
    const engine::Clock::Pin clock(std::chrono::system_clock::from_time_t(1000));
    auto cache = platform::TileCache::Open(path, kBound);
    if (!cache) std::fprintf(stderr, "%s\n", cache.error().c_str());
    FUZZ_CHECK(cache.ok());
    FUZZ_CHECK(cache.value()->storedBytes() <= kBound);
    const std::vector<uint8_t> tile(100, 0x5a);
    if (!cache.value()->Put("fuzz", {3, 2, 1}, tile)) return;  // logged; the cache stays as it was
    FUZZ_CHECK(cache.value()->storedBytes() <= kBound);
    auto got = cache.value()->Get("fuzz", {3, 2, 1});
    FUZZ_CHECK(got && got->bytes == tile && got->fetchedAt == 1000);
}

}  // namespace

FUZZ_SET_UP() { gDirectory = fuzz::ScratchDirectory("tiles"); }

FUZZ_INPUT(input) {
    Tiles(input);
    Cache(input);
}
