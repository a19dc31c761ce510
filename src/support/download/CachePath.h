#pragma once
// Where a downloaded file lives on the device. Files of the back-end mirror the URL's path under the cache
// folder of the data directory; files of other hosts sit under a folder named after their host. Nothing an
// address says can lead outside the cache: ".." segments and encoded separators are refused, and a local
// file path is accepted only inside the data directory, so a server-supplied address never makes the app
// read or write an arbitrary file.

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace korvane::main {

class CachePath {
public:
    static constexpr const char* kCacheFolder = "cache";

    struct Location {
        std::string localPath;     // the file
        std::string localDir;      // the folder holding it
        bool isLocalFile = false;  // the address named an existing file of the data directory
    };

    // `backEndBase` is the back-end's base URL (its host decides which addresses mirror without a host
    // folder); `dataDirectory` the application's data directory.
    static engine::Result<Location> Resolve(std::string_view url, std::string_view backEndBase,
                                            std::string_view dataDirectory);
    // Whether `path`, with every link resolved, is `folder` or inside it.
    static bool IsInside(const std::string& path, const std::string& folder);
};

}  // namespace korvane::main
