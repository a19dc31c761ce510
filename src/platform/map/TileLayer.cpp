/*
 * Chooses a tile source from a text setting and serves its tiles as textures from a bounded
 * in-memory cache. BeginFrame must come before the frame's Get calls: it refills the fetch budget,
 * lets the source poll and clears the flags that those calls set again. Get answers from the cache
 * or spends budget on a fetch, and Decode turns ready bytes into a texture. Failures are cached
 * too, as entries without a texture that hold the time of the next try.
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
    // An empty pointer is a successful result here: it means no tiles are wanted, unlike the
    // errors below.
    if (spec.empty() || spec == "none") return std::shared_ptr<TileLayer>();
    std::unique_ptr<TileSource> source;
    if (spec.starts_with("http://") || spec.starts_with("https://")) {
        if (spec.find("{z}") == std::string::npos || spec.find("{x}") == std::string::npos ||
            spec.find("{y}") == std::string::npos)
            return engine::Error{"the tile URL template must hold {z}, {x} and {y}"};
        if (!http) return engine::Error{"tile URLs need the app's HTTP service, and there is none"};
        // The clock is copied here because the layer takes it by move at the end.
        source = std::make_unique<UrlTileSource>(spec, cacheDirectory, http, now);
    } else if (spec.starts_with("mbtiles:") || spec.ends_with(".mbtiles")) {
        // The prefix is 8 characters long, so "mbtiles:a/b.db" opens "a/b.db".
        auto opened = MBTilesSource::Open(spec.starts_with("mbtiles:") ? spec.substr(8) : spec);
        if (!opened) return engine::Error{opened.error()};
        source = std::move(opened.value());
    } else {
        std::error_code ec;
        if (!std::filesystem::is_directory(spec, ec)) return engine::Error{"no tile directory at " + spec};
        source = std::make_unique<DirectoryTileSource>(spec);
    }
    return std::make_shared<TileLayer>(std::move(source), std::move(now));
}

TileLayer::TileLayer(std::unique_ptr<TileSource> source, std::function<double()> now)
    : source_(std::move(source)), now_(std::move(now)) {}

void TileLayer::BeginFrame() {
    ++frame_;
    budget_ = kFetchesPerFrame;
    waiting_ = false;
    source_->Poll();
    unavailable_ = false;
    // Infinity stands for no retry planned; Get lowers it to the earliest retry time among the
    // unavailable tiles asked for this frame.
    nextRetry_ = std::numeric_limits<double>::infinity();
}

std::shared_ptr<const engine::ui::Texture> TileLayer::Get(TileKey key) {
    const double now = now_();
    bool wasUnavailable = false;
    if (auto found = cache_.find(key); found != cache_.end()) {
        Entry& entry = found->second;
        // Entries without a texture are marked as used too, so a tile still being asked for keeps
        // its retry time instead of aging out.
        entry.lastUse = frame_;
        if (entry.texture) return entry.texture;
        wasUnavailable = entry.unavailable;
        // An unavailable tile is asked again as soon as its source is back.
        bool due = now >= entry.retryAt || (entry.unavailable && !source_->offline());
        if (!due) {
            if (entry.unavailable) {
                unavailable_ = true;
                nextRetry_ = std::min(nextRetry_, entry.retryAt);
            }
            return nullptr;
        }
    }
    // A tile that could not be had and is not asked for yet, or only by a probe, is still missing for want
    // of the server.
    if (budget_ <= 0) {
        waiting_ = true;
        unavailable_ = unavailable_ || (wasUnavailable && source_->offline());
        return nullptr;
    }
    --budget_;
    TileFetch fetch = source_->Fetch(key);
    switch (fetch.state) {
        // Nothing is cached, so the next Get fetches again. An earlier unavailable entry stays in
        // place and keeps wasUnavailable true until the fetch ends.
        case TileFetch::State::Pending:
            waiting_ = true;
            unavailable_ = unavailable_ || (wasUnavailable && source_->offline());
            return nullptr;
        case TileFetch::State::Unavailable:
            Remember(key, now + kUnavailableRetrySeconds, true);
            unavailable_ = true;
            nextRetry_ = std::min(nextRetry_, now + kUnavailableRetrySeconds);
            return nullptr;
        case TileFetch::State::Missing:
            Remember(key, now + kMissingRetrySeconds, false);
            return nullptr;
        case TileFetch::State::Ready:
            return Decode(key, fetch);
    }
    return nullptr;
}

std::shared_ptr<const engine::ui::Texture> TileLayer::Decode(TileKey key, const TileFetch& fetch) {
    auto decoded = TileDecoder::Run(fetch.bytes);
    if (!decoded) {
        if (!reportedDecode_) {
            reportedDecode_ = true;
            engine::Log::Warning("map: a tile of " + source_->Describe() +
                                 " is not shown: " + decoded.error());
        }
        // A damaged copy the source could replace is asked for again next frame.
        bool again = source_->Reject(key);
        Remember(key, again ? now_() : now_() + kMissingRetrySeconds, false);
        waiting_ = waiting_ || again;
        return nullptr;
    }
    // This reference keeps the texture alive for the caller even if Evict removes its entry.
    std::shared_ptr<const engine::ui::Texture> texture = std::move(decoded.value());
    cache_[key] = {texture, frame_, 0, false};
    Evict();
    return texture;
}

void TileLayer::Remember(TileKey key, double retryAt, bool unavailable) {
    cache_[key] = {nullptr, frame_, retryAt, unavailable};
    Evict();
}

void TileLayer::Evict() {
    if (cache_.size() <= kCachedTiles) return;
    std::vector<std::pair<uint64_t, TileKey>> uses;
    for (auto& [key, entry] : cache_) uses.emplace_back(entry.lastUse, key);
    // Drop the least recently used quarter at once, so eviction is rare rather than every frame.
    size_t drop = cache_.size() - kCachedTiles * 3 / 4;
    // With a limit of 100, for example, 101 entries give a drop of 101 - 75 = 26 and leave 75.
    // nth_element moves the 26 with the lowest frame numbers to the front without a full sort;
    // equal frames are ordered by tile key.
    std::nth_element(uses.begin(), uses.begin() + static_cast<long>(drop), uses.end());
    for (size_t i = 0; i < drop; ++i) cache_.erase(uses[i].second);
}

}  // namespace platform
