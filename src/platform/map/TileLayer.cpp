/*
 * Picks a tile source from a text spec and keeps a bounded memory cache of decoded textures in
 * front of it. BeginFrame must run before a frame's Get calls: it advances the counter that dates
 * cache entries and refills the fetch budget. Get answers from the cache if it can, otherwise it
 * spends budget on the source, decodes the answer and stores the result, missing tiles included.
 */
#include "platform/map/TileLayer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "platform/map/DirectoryTileSource.h"
#include "platform/map/MBTilesSource.h"
#include "platform/map/TileDecoder.h"
#include "platform/map/UrlTileSource.h"

namespace platform {

engine::Result<std::shared_ptr<TileLayer>> TileLayer::Open(const std::string& spec,
                                                           const std::string& cacheDirectory, Http* http,
                                                           std::function<double()> now) {
    // This is success with a null layer, not an error, so callers must check the pointer as well
    // as the result.
    if (spec.empty()) return std::shared_ptr<TileLayer>();
    std::unique_ptr<TileSource> source;
    if (spec.starts_with("http://") || spec.starts_with("https://")) {
        if (spec.find("{z}") == std::string::npos || spec.find("{x}") == std::string::npos ||
            spec.find("{y}") == std::string::npos)
            return engine::Error{"the tile URL template must hold {z}, {x} and {y}"};
        if (!http) return engine::Error{"tile URLs need the app's HTTP service, and there is none"};
        source = std::make_unique<UrlTileSource>(spec, cacheDirectory, http, std::move(now));
    } else if (spec.starts_with("mbtiles:") || spec.ends_with(".mbtiles")) {
        auto opened = MBTilesSource::Open(spec.starts_with("mbtiles:") ? spec.substr(8) : spec);
        if (!opened) return engine::Error{opened.error()};
        source = std::move(opened.value());
    } else {
        std::error_code ec;
        if (!std::filesystem::is_directory(spec, ec)) return engine::Error{"no tile directory at " + spec};
        source = std::make_unique<DirectoryTileSource>(spec);
    }
    return std::make_shared<TileLayer>(std::move(source));
}

TileLayer::TileLayer(std::unique_ptr<TileSource> source) : source_(std::move(source)) {}

void TileLayer::BeginFrame() {
    ++frame_;
    budget_ = kFetchesPerFrame;
    waiting_ = false;
}

std::shared_ptr<const engine::ui::Texture> TileLayer::Get(TileKey key) {
    if (auto found = cache_.find(key); found != cache_.end()) {
        found->second.lastUse = frame_;
        // A cached texture is served until it is evicted, but a null entry answers only until its
        // retry frame: one stored in frame 100 is fetched again from frame 3700 on.
        if (found->second.texture || frame_ < found->second.retryFrame) return found->second.texture;
    }
    if (budget_ <= 0) {
        waiting_ = true;
        return nullptr;
    }
    --budget_;
    TileFetch fetch = source_->Fetch(key);
    if (fetch.state == TileFetch::State::Pending) {
        // A pending tile gets no new entry, so the next frame asks the source again; the ask has
        // still used up budget.
        waiting_ = true;
        return nullptr;
    }
    std::shared_ptr<const engine::ui::Texture> texture;
    if (fetch.state == TileFetch::State::Ready) {
        auto decoded = TileDecoder::Run(fetch.bytes);
        if (decoded) {
            texture = std::move(decoded.value());
        } else if (!reportedDecode_) {
            reportedDecode_ = true;
            engine::Log::Warning("map: a tile of " + source_->Describe() + " is not shown: " + decoded.error());
        }
    }
    // An undecodable tile is stored as null, just like a missing one, so it is not decoded again
    // every frame.
    cache_[key] = {texture, frame_, frame_ + kMissingRetryFrames};
    Evict();
    return texture;
}

void TileLayer::Evict() {
    if (cache_.size() <= kCachedTiles) return;
    std::vector<std::pair<uint64_t, TileKey>> uses;
    for (auto& [key, entry] : cache_) uses.emplace_back(entry.lastUse, key);
    // Drop the least recently used quarter at once, so eviction is rare rather than every frame.
    size_t drop = cache_.size() - kCachedTiles * 3 / 4;
    // Pairs compare by lastUse first, so the oldest uses land in the first `drop` places without a
    // full sort. At 257 entries, 257 - 192 = 65 go.
    std::nth_element(uses.begin(), uses.begin() + static_cast<long>(drop), uses.end());
    for (size_t i = 0; i < drop; ++i) cache_.erase(uses[i].second);
}

}  // namespace platform
