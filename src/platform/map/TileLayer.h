#pragma once
// The tiles of one map: its TileSource, the decoded textures it recently showed and the tiles it knows are
// missing. Fetching and decoding are spread over frames (a few tiles per frame), so a map that jumps to a
// new place fills in over several frames instead of stalling one.

#include <functional>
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
    // The source named by `spec` (see MapView::tileSource); an empty spec is no layer (nullptr).
    static engine::Result<std::shared_ptr<TileLayer>> Open(const std::string& spec,
                                                           const std::string& cacheDirectory, Http* http,
                                                           std::function<double()> now);
    explicit TileLayer(std::unique_ptr<TileSource> source);

    // Starts a frame's budget of fetches.
    void BeginFrame();
    // The tile's texture, or nullptr while it is on its way, missing or undecodable.
    std::shared_ptr<const engine::ui::Texture> Get(TileKey key);
    // Whether a tile asked for since BeginFrame is still on its way.
    bool waiting() const { return waiting_; }
    const TileSource& source() const { return *source_; }

    static constexpr int kFetchesPerFrame = 8;
    static constexpr size_t kCachedTiles = 256;
    // About a minute at the target frame rate.
    static constexpr uint64_t kMissingRetryFrames = 3600;

private:
    struct Entry {
        std::shared_ptr<const engine::ui::Texture> texture;  // nullptr: known to be missing
        uint64_t lastUse = 0;
        uint64_t retryFrame = 0;  // when a missing tile is asked of the source again
    };
    void Evict();

    std::unique_ptr<TileSource> source_;
    std::map<TileKey, Entry> cache_;
    uint64_t frame_ = 0;
    int budget_ = kFetchesPerFrame;
    bool waiting_ = false;
    bool reportedDecode_ = false;
};

}  // namespace platform
