#pragma once
// The tiles of one map: its TileSource, the decoded textures it recently showed and the tiles it knows it
// cannot have for now. Fetching and decoding are spread over frames (a few tiles per frame), so a map that
// jumps to a new place fills in over several frames instead of stalling one.
//
// A tile the source has not got is asked for again after a minute; one the source cannot reach its server
// for is asked for again after a few seconds, and at once when the source is back. The map rebuilds while a
// tile is on its way or such a retry is due, and otherwise rests.

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/ui/Texture.h"
#include "platform/map/TileSource.h"

namespace platform {

class Http;

class TileLayer {
public:
    // The source named by `spec` (see MapView::tileSource); an empty spec or "none" is no layer (nullptr).
    // `now` reads the session's clock in seconds.
    static engine::Result<std::shared_ptr<TileLayer>> Open(const std::string& spec,
                                                           const std::string& cacheDirectory, Http* http,
                                                           std::function<double()> now);
    TileLayer(std::unique_ptr<TileSource> source, std::function<double()> now);

    // Starts a frame's budget of fetches.
    void BeginFrame();
    // The tile's texture, or nullptr while it is on its way, missing, unavailable or undecodable.
    std::shared_ptr<const engine::ui::Texture> Get(TileKey key);
    // Whether the map should rebuild next frame: a tile asked for since BeginFrame is on its way, the source
    // has work under way, or a tile that was unavailable is due to be asked again.
    bool waiting() const { return waiting_ || source_->busy() || now_() >= nextRetry_; }
    // Whether a tile asked for since BeginFrame could not be had because the source cannot reach its server.
    bool offline() const { return unavailable_; }
    std::string attribution() const { return source_->attribution(); }
    const TileSource& source() const { return *source_; }

    static constexpr int kFetchesPerFrame = 8;
    static constexpr size_t kCachedTiles = 256;
    static constexpr double kMissingRetrySeconds = 60;
    static constexpr double kUnavailableRetrySeconds = 5;

private:
    struct Entry {
        std::shared_ptr<const engine::ui::Texture> texture;  // nullptr: missing or unavailable
        uint64_t lastUse = 0;
        double retryAt = 0;  // when a tile without a texture is asked of the source again
        bool unavailable = false;
    };
    // Remembers a tile without a texture until `retryAt`.
    void Remember(TileKey key, double retryAt, bool unavailable);
    std::shared_ptr<const engine::ui::Texture> Decode(TileKey key, const TileFetch& fetch);
    void Evict();

    std::unique_ptr<TileSource> source_;
    std::function<double()> now_;
    std::map<TileKey, Entry> cache_;
    uint64_t frame_ = 0;
    int budget_ = kFetchesPerFrame;
    bool waiting_ = false;
    bool unavailable_ = false;
    double nextRetry_ = std::numeric_limits<double>::infinity();
    bool reportedDecode_ = false;
};

}  // namespace platform
