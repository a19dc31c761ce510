#pragma once
// Tiles downloaded from a URL template ("https://host/{z}/{x}/{y}.png") through the app's Http and kept in a
// TileCache ("<cache directory>/tiles.db") that all URL sources of the app share.
//
// The tile server is treated with care: a tile is only asked for when a map shows it; at most kMaxDownloads
// tile requests are in flight across the whole app; a cached tile is not fetched again until it is
// kFreshSeconds old (and then it is still shown while its new copy comes); every request carries the
// User-Agent set by Configure. A download that has not finished after kDownloadSeconds is given up. When a
// download fails for want of the server (no network, a server error, a refusal, an answer that is not an
// image) the source is offline: its tiles are Unavailable without a request, but for one probe after a pause
// that doubles with each failed probe. The first answer that gets through ends it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/http/Http.h"
#include "platform/map/TileCache.h"
#include "platform/map/TileSource.h"

namespace platform {

struct UrlTileOptions {
    std::string userAgent = "fieldsales";
    uint64_t cacheBytes = uint64_t{200} << 20;
};

class UrlTileSource final : public TileSource {
public:
    // `now` reads the session's clock in seconds (for the probe pauses).
    UrlTileSource(std::string urlTemplate, const std::filesystem::path& cacheDirectory, Http* http,
                  std::function<double()> now);
    ~UrlTileSource() override;

    // For the sources made from then on; the host sets them from its settings.
    static void Configure(UrlTileOptions options);
    static const UrlTileOptions& Options();

    TileFetch Fetch(TileKey key) override;
    // Also refreshes of tiles the map already shows are stored here.
    void Poll() override { Harvest(); }
    bool busy() const override { return !downloads_.empty(); }
    bool Reject(TileKey key) override;
    bool offline() const override { return offline_; }
    std::string attribution() const override { return kAttribution; }
    // Without the template's query part, which may hold a key.
    std::string Describe() const override;

    std::string UrlOf(TileKey key) const;
    // Nullptr when the cache could not be opened: tiles are then kept in memory only.
    TileCache* cache() const { return cache_.get(); }

    static constexpr size_t kMaxDownloads = 2;
    // A download still running after this long is given up, as the app's other requests are: on a network
    // that carries next to nothing it would hold one of the few places for minutes.
    static constexpr double kDownloadSeconds = 20;
    static constexpr int64_t kFreshSeconds = 7 * 24 * 3600;
    static constexpr double kFirstProbeSeconds = 5;
    static constexpr double kLongestProbeSeconds = 120;
    // Finished downloads wait this many at most for their map to ask for them.
    static constexpr size_t kArrivalsKept = 32;
    // The tile data of the default server is under a licence that asks for this line beside the map;
    // a deployment's own server almost always serves the same data, so every URL source shows it.
    static constexpr const char* kAttribution = "(c) OpenStreetMap contributors";

private:
    struct Download {
        std::shared_ptr<const HttpTransfer> transfer;
        bool refresh = false;  // of a stale cached tile the map already shows
        bool probe = false;    // started while offline
        double startedAt = 0;
    };
    // Finishes every completed download: stores its tile and keeps its answer for the map's next ask.
    void Harvest();
    TileFetch Finish(TileKey key, const HttpTransfer& transfer, bool probe);
    void Start(TileKey key, bool refresh);
    void Arrived(TileKey key, TileFetch fetch);

    std::string template_;
    std::string cacheName_;  // the template without its query: the tiles' name in the cache
    std::shared_ptr<TileCache> cache_;
    Http* http_;
    std::function<double()> now_;
    std::string userAgent_;
    std::map<TileKey, Download> downloads_;
    // Answers of finished downloads not asked for yet, in the order they came.
    std::map<TileKey, std::pair<uint64_t, TileFetch>> arrivals_;
    uint64_t arrivalCount_ = 0;
    std::optional<std::pair<TileKey, bool>> lastServed_;  // and whether it came from the cache
    bool offline_ = false;
    double probeDelay_ = kFirstProbeSeconds;
    double nextProbe_ = 0;
    bool reportedFailure_ = false;
};

}  // namespace platform
