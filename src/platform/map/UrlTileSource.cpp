#include "platform/map/UrlTileSource.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace platform {
namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement is never scanned again and the
    // loop ends even if `to` contains `from`.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

UrlTileOptions& CurrentOptions() {
    static UrlTileOptions options;
    return options;
}

// Across all URL sources, so that two maps alive at once do not double what a server gets.
size_t& DownloadsInFlight() {
    static size_t count = 0;
    return count;
}

// One connection per cache file, shared by the maps that are alive at the same time.
std::shared_ptr<TileCache> SharedCache(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::weak_ptr<TileCache>> open;
    if (auto found = open[file].lock()) return found;
    const UrlTileOptions& options = CurrentOptions();
    auto opened = TileCache::Open(file, options.cacheBytes);
    if (!opened) {
        engine::Log::Warning("map: downloaded tiles are kept in memory only: " + opened.error());
        return nullptr;
    }
    std::shared_ptr<TileCache> cache = std::move(opened.value());
    open[file] = cache;
    return cache;
}

// PNG or JPEG by their first bytes. An error page, or the sign-in page of a network's portal, is neither.
bool LooksLikeImage(std::span<const uint8_t> bytes) {
    constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
        return true;
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::span<const uint8_t> BytesOf(const std::string& body) {
    return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
}

}  // namespace

void UrlTileSource::Configure(UrlTileOptions options) { CurrentOptions() = std::move(options); }

const UrlTileOptions& UrlTileSource::Options() { return CurrentOptions(); }

UrlTileSource::UrlTileSource(std::string urlTemplate, const std::filesystem::path& cacheDirectory, Http* http,
                             std::function<double()> now)
    : template_(std::move(urlTemplate)),
      cacheName_(WithoutQuery(template_)),
      cache_(SharedCache(cacheDirectory / "tiles.db")),
      http_(http),
      now_(std::move(now)),
      userAgent_(CurrentOptions().userAgent) {}

UrlTileSource::~UrlTileSource() {
    // What has arrived is still worth keeping for the next map.
    Harvest();
    for (auto& [key, download] : downloads_) {
        if (http_) http_->Abort(*download.transfer);
        --DownloadsInFlight();
    }
}

std::string UrlTileSource::UrlOf(TileKey key) const {
    std::string url = template_;
    ReplaceAll(url, "{z}", std::to_string(key.z));
    ReplaceAll(url, "{x}", std::to_string(key.x));
    ReplaceAll(url, "{y}", std::to_string(key.y));
    return url;
}

std::string UrlTileSource::Describe() const { return "tile URL " + cacheName_; }

TileFetch UrlTileSource::Fetch(TileKey key) {
    Harvest();
    lastServed_.reset();
    if (auto arrived = arrivals_.find(key); arrived != arrivals_.end()) {
        TileFetch fetch = std::move(arrived->second.second);
        arrivals_.erase(arrived);
        if (fetch.state == TileFetch::State::Ready) lastServed_ = {key, false};
        return fetch;
    }
    const bool downloading = downloads_.contains(key);
    if (downloading && !downloads_[key].refresh) return {TileFetch::State::Pending, {}};
    if (cache_) {
        if (auto hit = cache_->Get(cacheName_, key)) {
            if (LooksLikeImage(hit->bytes)) {
                bool stale = engine::Clock::NowSeconds() - hit->fetchedAt >= kFreshSeconds;
                // The old copy is shown meanwhile, so a refresh only takes a free place and never probes.
                if (stale && !downloading && !offline_ && http_ && DownloadsInFlight() < kMaxDownloads)
                    Start(key, true);
                lastServed_ = {key, true};
                return {TileFetch::State::Ready, std::move(hit->bytes)};
            }
            cache_->Drop(cacheName_, key);
        }
    }
    if (downloading) return {TileFetch::State::Pending, {}};
    if (!http_) return {};
    if (offline_ && now_() < nextProbe_) return {TileFetch::State::Unavailable, {}};
    if (DownloadsInFlight() >= kMaxDownloads) return {TileFetch::State::Pending, {}};
    Start(key, false);
    return {TileFetch::State::Pending, {}};
}

void UrlTileSource::Start(TileKey key, bool refresh) {
    HttpRequest request;
    request.url = UrlOf(key);
    request.headers.emplace_back("User-Agent", userAgent_);
    downloads_[key] = {http_->Send(std::move(request)), refresh, offline_, now_()};
    ++DownloadsInFlight();
    // One probe at a time: the next waits for this one's answer.
    if (offline_) nextProbe_ = std::numeric_limits<double>::infinity();
}

void UrlTileSource::Harvest() {
    for (auto it = downloads_.begin(); it != downloads_.end();) {
        if (!it->second.transfer->done()) {
            // It ends as a failure at the next frame's poll of the transfers.
            if (now_() - it->second.startedAt >= kDownloadSeconds) http_->Abort(*it->second.transfer);
            ++it;
            continue;
        }
        TileKey key = it->first;
        Download download = std::move(it->second);
        it = downloads_.erase(it);
        --DownloadsInFlight();
        TileFetch fetch = Finish(key, *download.transfer, download.probe);
        if (!download.refresh) Arrived(key, std::move(fetch));
    }
}

TileFetch UrlTileSource::Finish(TileKey key, const HttpTransfer& transfer, bool probe) {
    const bool answered = transfer.outcome == HttpOutcome::Success;
    if (answered && LooksLikeImage(BytesOf(transfer.body))) {
        offline_ = false;
        reportedFailure_ = false;
        if (cache_) cache_->Put(cacheName_, key, BytesOf(transfer.body));
        return {TileFetch::State::Ready, std::vector<uint8_t>(transfer.body.begin(), transfer.body.end())};
    }
    // The server is there but has no such tile: nothing to wait for.
    const bool none = (answered && transfer.body.empty()) || transfer.status == 404 || transfer.status == 410;
    if (!reportedFailure_) {
        reportedFailure_ = true;
        std::string reason = answered                 ? "the answer is not a PNG or JPEG image"
                             : transfer.error.empty() ? std::string("no answer")
                                                      : transfer.error;
        // The query part may carry a key of the tile service: it is left out of the log.
        engine::Log::Warning("map: tile " + WithoutQuery(UrlOf(key)) + " failed: " + reason);
    }
    if (none) {
        offline_ = false;
        return {};
    }
    if (probe) {
        probeDelay_ = std::min(probeDelay_ * 2, kLongestProbeSeconds);
    } else if (!offline_) {
        offline_ = true;
        probeDelay_ = kFirstProbeSeconds;
    }
    nextProbe_ = now_() + probeDelay_;
    return {TileFetch::State::Unavailable, {}};
}

void UrlTileSource::Arrived(TileKey key, TileFetch fetch) {
    arrivals_[key] = {++arrivalCount_, std::move(fetch)};
    if (arrivals_.size() <= kArrivalsKept) return;
    // The oldest answer's map has moved on; a stored tile is still in the cache.
    auto oldest = std::min_element(arrivals_.begin(), arrivals_.end(), [](const auto& a, const auto& b) {
        return a.second.first < b.second.first;
    });
    arrivals_.erase(oldest);
}

bool UrlTileSource::Reject(TileKey key) {
    bool fromCache = lastServed_ && lastServed_->first == key && lastServed_->second;
    lastServed_.reset();
    if (cache_) cache_->Drop(cacheName_, key);
    return fromCache;
}

}  // namespace platform
