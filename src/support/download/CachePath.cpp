/*
 * Turns an address into the file path that stands for it on the device, or into an error saying
 * why it is refused. Resolve first sorts web addresses from local paths; a local path must already
 * exist inside the data directory and comes back unchanged. A web address gets a folder chosen by
 * comparing its host and port with the back-end's, its decoded path segments are appended one by
 * one, and IsInside checks the result. Nothing here creates or writes a file.
 */
#include "support/download/CachePath.h"

#include <algorithm>
#include <boost/url/parse.hpp>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "net/ErrorHandler.h"

namespace korvane::main {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool IsWebScheme(std::string_view scheme) {
    std::string lower = Lower(scheme);
    return lower == "http" || lower == "https";
}

struct HostPort {
    std::string host;
    std::string port;
    friend bool operator==(const HostPort&, const HostPort&) = default;
};

HostPort HostPortOf(const boost::urls::url_view& url) {
    HostPort result{Lower(url.encoded_host()), std::string(url.port())};
    // An https address without a port and the same one with port 443 thus compare equal and share
    // a folder.
    if (result.port.empty()) result.port = Lower(url.scheme()) == "https" ? "443" : "80";
    return result;
}

// A segment that could climb out of its folder or name another one once decoded.
bool IsUnsafeSegment(std::string_view segment) {
    if (segment == "..") return true;
    return std::any_of(segment.begin(), segment.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

engine::Error Refused(std::string_view url, const std::string& why) {
    return engine::Error{"refused address \"" + quil::ErrorHandler::StripQuery(std::string(url)) +
                         "\": " + why};
}

}  // namespace

bool CachePath::IsInside(const std::string& path, const std::string& folder) {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and keeps the rest, so a
    // file not yet downloaded can be checked too.
    fs::path resolvedPath = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    fs::path resolvedFolder = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return false;
    auto folderPart = resolvedFolder.begin();
    auto pathPart = resolvedPath.begin();
    // Compared part by part, not as text: "/data/cache-hosts" is not inside "/data/cache", though
    // it starts with the same characters.
    for (; folderPart != resolvedFolder.end(); ++folderPart, ++pathPart) {
        if (folderPart->empty()) continue;  // the trailing "/" of a folder
        if (pathPart == resolvedPath.end() || *pathPart != *folderPart) return false;
    }
    return true;
}

engine::Result<CachePath::Location> CachePath::Resolve(std::string_view url, std::string_view backEndBase,
                                                       std::string_view dataDirectory) {
    if (url.empty()) return engine::Error{"empty address"};
    if (dataDirectory.empty()) return Refused(url, "no data directory");

    auto parsed = boost::urls::parse_uri(url);
    if (!parsed || !IsWebScheme(parsed->scheme())) {
        // Not a web address: only an existing file of the data directory may be used as it is.
        std::string path(url);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return Refused(url, "neither a web address nor an existing file");
        if (!IsInside(path, std::string(dataDirectory)))
            return Refused(url, "a local file outside the data directory");
        return Location{path, fs::path(path).parent_path().string(), true};
    }
    if (!parsed->has_authority() || parsed->encoded_host().empty()) return Refused(url, "no host");

    fs::path dataDir(dataDirectory);
    fs::path root = dataDir / kCacheFolder;
    auto base = boost::urls::parse_uri(backEndBase);
    // A base that does not parse matches nothing, so every web address then goes to a host folder.
    bool fromBackEnd = base && base->has_authority() && HostPortOf(*base) == HostPortOf(*parsed);
    fs::path folder = root;
    if (!fromBackEnd) {
        HostPort origin = HostPortOf(*parsed);
        // Kept apart from the back-end's mirror, so no other host can shadow one of its files.
        folder = dataDir / (std::string(kCacheFolder) + "-hosts") / (origin.host + "_" + origin.port);
    }
    fs::path file = folder;
    size_t named = 0;
    // The segments come decoded, so "a%2Fb" arrives as "a/b" and is refused instead of adding a
    // folder level. The query plays no part in the path.
    for (std::string segment : parsed->segments()) {
        if (segment.empty() || segment == ".") continue;
        if (IsUnsafeSegment(segment)) return Refused(url, "its path leaves the cache");
        file /= segment;
        ++named;
    }
    if (named == 0) return Refused(url, "no file in its path");
    file = file.lexically_normal();
    // The segment checks see only text; this one also follows links on disk that lead out of the
    // folder.
    if (!IsInside(file.string(), folder.string())) return Refused(url, "its path leaves the cache");
    return Location{file.string(), file.parent_path().string(), false};
}

}  // namespace korvane::main
