// The settings file given with --config. Properties: a file that is refused gets an error that names it;
// settings that are accepted keep their rules whatever the file held: the addresses are empty or http(s)
// without a trailing "/", the window size and the tile cache's bound are within their limits, the log level
// is one of its three words, the required texts are not empty, and the file read is the one given.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "platform/Settings.h"

namespace {

std::string gDirectory;
std::string gPath;

bool Address(const std::string& url) {
    if (url.empty()) return true;
    return (url.starts_with("https://") || url.starts_with("http://")) && !url.ends_with('/');
}

}  // namespace

FUZZ_SET_UP() {
    gDirectory = fuzz::ScratchDirectory("settings");
    gPath = gDirectory + "/config.toml";
}

FUZZ_INPUT(input) {
    std::ofstream(gPath, std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    const char* argv[] = {"fieldsales", "--config", gPath.c_str()};
    auto settings = platform::Settings::Load(3, argv, {{"HOME", gDirectory}});
    if (!settings) {
        FUZZ_CHECK(settings.error().starts_with(gPath));
        return;
    }
    const platform::Settings& s = settings.value();
    FUZZ_CHECK(s.configFile == std::filesystem::absolute(gPath).string());
    FUZZ_CHECK(Address(s.baseUrl) && Address(s.regionalBase) && Address(s.storeUrl));
    FUZZ_CHECK(s.windowSize.width >= 1 && s.windowSize.width <= 16384);
    FUZZ_CHECK(s.windowSize.height >= 1 && s.windowSize.height <= 16384);
    FUZZ_CHECK(s.mapTileCacheMb >= 1 && s.mapTileCacheMb <= 100000);
    FUZZ_CHECK(s.logLevel.empty() || s.logLevel == "debug" || s.logLevel == "warning" ||
               s.logLevel == "error");
    FUZZ_CHECK(!s.productName.empty() && !s.packageId.empty() && !s.dataDir.empty());
    FUZZ_CHECK(!s.Describe().empty());
}
