#include "net/BackEnd.h"

#include <algorithm>
#include <boost/url/parse.hpp>
#include <cctype>
#include <optional>

#include "platform/keystore/Base64.h"

namespace korvane::main {
namespace {

ServerSettings& Stored() {
    static ServerSettings settings;
    return settings;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    friend bool operator==(const Origin&, const Origin&) = default;
};

std::optional<Origin> OriginOf(std::string_view url) {
    auto parsed = boost::urls::parse_uri(url);
    if (!parsed || !parsed->has_authority()) return std::nullopt;
    Origin origin{Lower(parsed->scheme()), Lower(parsed->encoded_host()), std::string(parsed->port())};
    if (origin.port.empty())
        origin.port = origin.scheme == "https" ? "443" : origin.scheme == "http" ? "80" : "";
    return origin;
}

}  // namespace

void BackEnd::Configure(ServerSettings settings) { Stored() = std::move(settings); }

const ServerSettings& BackEnd::Settings() { return Stored(); }

std::string BackEnd::AuthorizationBasic() {
    return "Basic " + platform::EncodeBase64(Stored().apiCredential);
}

bool BackEnd::Owns(std::string_view url) {
    auto base = OriginOf(Stored().baseUrl);
    return base && OriginOf(url) == base;
}

}  // namespace korvane::main
