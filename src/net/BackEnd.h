#pragma once
// The configured back-end: its address and credential, and which addresses are its own. The catalogue of
// operations builds its URLs from it and the request runner adds the back-end's headers from it, so neither
// has to ask the other.

#include <string>
#include <string_view>

namespace korvane::main {

struct ServerSettings {
    std::string baseUrl;        // scheme and host (and port), no trailing "/"
    std::string apiCredential;  // "user:password" for HTTP Basic authorization
    std::string
        regionalBase{};         // regional-data service, with its version segment; a trailing "/" is optional
    std::string regionalKey{};  // the regional-data service's key, sent only in its own queries
};

class BackEnd {
public:
    static constexpr const char* kApiPath = "/api/";
    static constexpr const char* kSessionHeader = "X-Session-Token";

    static void Configure(ServerSettings settings);
    static const ServerSettings& Settings();
    // "Basic " + the Base64 of the credential; the runner sends it to the back-end only.
    static std::string AuthorizationBasic();
    // Whether `url` has the scheme, host and port of the base URL, compared after parsing both.
    static bool Owns(std::string_view url);
};

}  // namespace korvane::main
