#pragma once
// Tiles downloaded from a URL template ("https://host/{z}/{x}/{y}.png") through the app's Http, kept in a
// disk cache "<cache>/<z>/<x>/<y>.tile". A cached tile is read from disk and never asked for again. At most
// a few downloads run at once; a failed tile is not asked for again for a minute.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/http/Http.h"
#include "platform/map/TileSource.h"

namespace platform {

class UrlTileSource final : public TileSource {
public:
    // `now` reads the clock in seconds (for the retry pause).
    UrlTileSource(std::string urlTemplate, std::filesystem::path cacheDirectory, Http* http,
                  std::function<double()> now);
    ~UrlTileSource() override;

    TileFetch Fetch(TileKey key) override;
    // Without the template's query part, which may hold a key.
    std::string Describe() const override;

    std::string UrlOf(TileKey key) const;
    std::filesystem::path CachePathOf(TileKey key) const;

    static constexpr size_t kMaxDownloads = 6;
    static constexpr double kRetrySeconds = 60;

private:
    TileFetch Finish(TileKey key, const HttpTransfer& transfer);

    std::string template_;
    std::filesystem::path cache_;
    Http* http_;
    std::function<double()> now_;
    std::map<TileKey, std::shared_ptr<const HttpTransfer>> downloads_;
    std::map<TileKey, double> failedAt_;
    bool reportedFailure_ = false;
};

}  // namespace platform
