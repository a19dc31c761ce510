#include "ClientConfig.h"

#include <toml++/toml.h>

#include <filesystem>
#include <sstream>

#include "PrivateFile.h"

namespace backend {

engine::Result<void> ClientConfig::Write(const std::string& file, const std::string& baseUrl,
                                         const std::string& credentialFile, const std::string& caFile) {
    namespace fs = std::filesystem;
    std::error_code ec;
    toml::table settings{
        {"base_url", baseUrl},
        {"api_credential_file", fs::absolute(credentialFile, ec).string()},
        {"ca_file", fs::absolute(caFile, ec).string()},
    };
    std::ostringstream text;
    text << "# Written by fieldsales-server for the client; points at " << baseUrl << "\n"
         << settings << "\n";
    if (fs::path parent = fs::path(file).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    return PrivateFile::Write(file, text.str());
}

}  // namespace backend
