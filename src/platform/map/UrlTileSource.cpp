/*
 * Serves map tiles from a disk cache and fills that cache over HTTP without waiting for a
 * download. A tile advances through repeated Fetch calls: one starts a transfer and answers
 * Pending, later ones poll it, and the call that finds it done takes it out of downloads_ and
 * hands it to Finish. Finish either writes the cache file and returns the bytes, or notes the time
 * of the failure, which holds back the next request for that tile.
 */
#include "platform/map/UrlTileSource.h"

#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "platform/map/ReadFileBytes.h"

namespace platform {
namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement is never scanned again and the
    // loop ends even if `to` contains `from`.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Written beside the final name and renamed, so that a crash never leaves half a tile in the cache.
bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

UrlTileSource::UrlTileSource(std::string urlTemplate, std::filesystem::path cacheDirectory, Http* http,
                             std::function<double()> now)
    : template_(std::move(urlTemplate)), cache_(std::move(cacheDirectory)), http_(http), now_(std::move(now)) {}

// The Http object must outlive this source, because unfinished transfers are aborted through it.
UrlTileSource::~UrlTileSource() {
    if (!http_) return;
    for (auto& [key, transfer] : downloads_)
        if (!transfer->done()) http_->Abort(*transfer);
}

std::string UrlTileSource::UrlOf(TileKey key) const {
    std::string url = template_;
    ReplaceAll(url, "{z}", std::to_string(key.z));
    ReplaceAll(url, "{x}", std::to_string(key.x));
    ReplaceAll(url, "{y}", std::to_string(key.y));
    return url;
}

std::string UrlTileSource::Describe() const { return "tile URL " + template_.substr(0, template_.find('?')); }

std::filesystem::path UrlTileSource::CachePathOf(TileKey key) const {
    return cache_ / std::to_string(key.z) / std::to_string(key.x) / (std::to_string(key.y) + ".tile");
}

TileFetch UrlTileSource::Fetch(TileKey key) {
    std::filesystem::path cached = CachePathOf(key);
    // The disk comes first, so cached tiles are served even without an Http and during a retry
    // pause.
    if (auto bytes = ReadFileBytes(cached)) return {TileFetch::State::Ready, std::move(*bytes)};
    if (auto running = downloads_.find(key); running != downloads_.end()) {
        if (!running->second->done()) return {TileFetch::State::Pending, {}};
        // This copy keeps the transfer alive for Finish after erase drops the map's reference.
        auto transfer = running->second;
        downloads_.erase(running);
        return Finish(key, *transfer);
    }
    if (auto failed = failedAt_.find(key); failed != failedAt_.end()) {
        // A failure at second 100 answers Missing until second 160; then the entry goes and a new
        // download may start.
        if (now_() - failed->second < kRetrySeconds) return {};
        failedAt_.erase(failed);
    }
    if (!http_) return {};
    if (downloads_.size() >= kMaxDownloads) return {TileFetch::State::Pending, {}};
    HttpRequest request;
    request.url = UrlOf(key);
    request.headers.emplace_back("User-Agent", "fieldsales-map/1");
    downloads_[key] = http_->Send(std::move(request));
    return {TileFetch::State::Pending, {}};
}

TileFetch UrlTileSource::Finish(TileKey key, const HttpTransfer& transfer) {
    // An empty body counts as a failure, so no empty file enters the cache to be served as a tile
    // later.
    if (transfer.outcome != HttpOutcome::Success || transfer.body.empty()) {
        failedAt_[key] = now_();
        // The query part may carry a key of the tile service: it is left out of the log.
        std::string url = UrlOf(key);
        url = url.substr(0, url.find('?'));
        if (!reportedFailure_)
            engine::Log::Warning("map: tile " + url + " failed: " +
                                 (transfer.error.empty() ? std::string("empty answer") : transfer.error));
        reportedFailure_ = true;
        return {};
    }
    // A failed write costs only the disk copy; the downloaded bytes are still returned below.
    if (!WriteAtomically(CachePathOf(key), transfer.body))
        engine::Log::Warning("map: cannot write the tile cache under " + cache_.string());
    return {TileFetch::State::Ready, std::vector<uint8_t>(transfer.body.begin(), transfer.body.end())};
}

}  // namespace platform
