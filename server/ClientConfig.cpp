/*
 * Writes the client's settings as TOML, storing the paths of the key and credential files rather
 * than their contents.
 */
#include "ClientConfig.h"

#include <toml++/toml.h>

#include <filesystem>
#include <sstream>

#include "PrivateFile.h"

namespace backend {

engine::Result<void> ClientConfig::Write(const std::string& file, const ClientEndpoints& endpoints) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Relative paths are resolved against the server's working directory, so the client can be
    // started from another one.
    auto absolute = [&ec](const std::string& path) { return fs::absolute(path, ec).string(); };
    toml::table settings{
        {"base_url", endpoints.baseUrl},
        {"api_credential_file", absolute(endpoints.credentialFile)},
        {"ca_file", absolute(endpoints.caFile)},
        {"live_host", endpoints.liveHost},
        {"regional_base", endpoints.regionalBase},
        {"regional_key_file", absolute(endpoints.regionalKeyFile)},
    };
    std::ostringstream text;
    text << "# Written by fieldsales-server for the client; points at " << endpoints.baseUrl << "\n"
         << settings << "\n";
    // A bare file name such as "client.toml" has an empty parent path and needs no directory.
    if (fs::path parent = fs::path(file).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    return PrivateFile::Write(file, text.str());
}

}  // namespace backend
