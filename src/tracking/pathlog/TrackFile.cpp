#include "tracking/pathlog/TrackFile.h"

#include <algorithm>

#include "account/DataSecure.h"
#include "account/LocalStorage.h"

namespace korvane::main {

std::string TrackFile::PathOf(std::string_view key) {
    std::string directory = quil::LocalStorage::GetLocalPath(kDirectory, "");
    if (directory.empty()) return {};
    std::string name = quil::data::DataSecure::Encode(key);
    std::replace(name.begin(), name.end(), '/', '_');
    return directory + name + ".r";
}

engine::Result<void> TrackFile::WriteStored(std::string_view key, std::string_view stored) {
    std::string path = PathOf(key);
    if (path.empty()) return engine::Error{"no data directory for the track \"" + std::string(key) + "\""};
    if (!quil::LocalStorage::Write(path, stored)) return engine::Error{"cannot write " + path};
    return {};
}

engine::Result<void> TrackFile::Save(std::string_view key, std::string_view text) {
    return WriteStored(key, quil::data::DataSecure::Encode(text));
}

engine::Result<std::string> TrackFile::Load(std::string_view key) {
    std::string path = PathOf(key);
    if (path.empty()) return engine::Error{"no data directory for the track \"" + std::string(key) + "\""};
    auto raw = quil::LocalStorage::Read(path);
    if (!raw || raw->empty()) return engine::Error{"no track file " + path};
    auto decoded = quil::data::DataSecure::Decode(*raw);
    if (!decoded) return engine::Error{"the track file " + path + " is damaged: " + decoded.error()};
    return std::move(decoded.value());
}

}  // namespace korvane::main
