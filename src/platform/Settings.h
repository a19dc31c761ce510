#pragma once
// The settings of one run. They come from a TOML file (the user's config directory, or --config FILE), then
// from FIELDSALES_<KEY> environment variables, then from --<key-with-dashes> flags; a later source overrides
// an earlier one. Secrets are not settings: api_credential_file and regional_key_file name the files that
// hold them, which are read on demand by ApiCredential() and RegionalKey() and never kept or printed here.

#include <map>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace platform {

struct WindowSize {
    int width = 540;
    int height = 1200;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

enum class SettingSource { Default, File, Environment, Flag };

class Settings {
public:
    using Environment = std::map<std::string, std::string>;

    // argv[0] is the program name; the rest may only be --config FILE and setting flags (--key VALUE or
    // --key=VALUE). `env` supplies FIELDSALES_* values and the XDG and HOME directories for the defaults.
    static engine::Result<Settings> Load(int argc, const char* const* argv, const Environment& env);
    // The process environment as Load expects it.
    static Environment CurrentEnvironment();
    // One line per setting flag with its meaning, for --help.
    static std::string Usage();

    std::string baseUrl;            // back-end scheme and host, no trailing "/"
    std::string apiCredentialFile;  // holds the "user:password" API credential
    std::string caFile;             // CA bundle for the back-end's TLS certificates
    std::string liveHost;           // live-position server, host[:port]
    std::string regionalBase;       // regional-data service, no trailing "/"
    std::string regionalKeyFile;    // holds the regional-data service key
    std::string storeUrl;           // app store address, no trailing "/"
    std::string supportEmail;
    std::string productPage;
    std::string productName = "Domity";
    std::string version;
    std::string packageId = "com.fieldsales.client";
    std::string dataDir;
    std::string locationSource;
    std::string cameraSource;
    // Tile directory, .mbtiles file or URL template; "none": a plain grid.
    std::string mapTiles = kDefaultMapTiles;
    int mapTileCacheMb = 200;  // bound of the disk cache of downloaded tiles
    std::string language;      // empty: the texts as the screens give them; "id": every text in Indonesian
    std::string logLevel;      // "debug", "warning" or "error" for the log file; empty: the build's default
    WindowSize windowSize;
    std::string configFile;  // the file that was read; empty when there was none

    // The secrets, read from their files each time (a trailing line break is dropped). The error names the
    // setting and the file, never the content.
    engine::Result<std::string> ApiCredential() const;
    engine::Result<std::string> RegionalKey() const;

    // What the app's requests to outside servers call it: "<product>/<version> (+<support mail>)".
    std::string UserAgent() const;

    static constexpr const char* kDefaultMapTiles = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";

    // "key = value (source)" lines for logs and --help. Secrets appear as the paths of their files.
    std::string Describe() const;
    SettingSource SourceOf(std::string_view key) const;

private:
    friend class SettingsLoader;
    std::map<std::string, SettingSource, std::less<>> sources_;
};

}  // namespace platform
