/*
 * Turns a key into a file path and moves track text between memory and that file in Base64 form.
 * Every operation goes through PathOf, so writers and readers of a key meet at the same file, and
 * an empty path ends each of them with an error. Save encodes and passes on to WriteStored, Create
 * leaves the encoding to its caller, and Load decodes while reading.
 */
#include "tracking/pathlog/TrackFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "account/DataSecure.h"
#include "account/LocalStorage.h"
#include "platform/keystore/Base64Decoder.h"

namespace korvane::main {

std::string TrackFile::PathOf(std::string_view key) {
    std::string directory = quil::LocalStorage::GetLocalPath(kDirectory, "");
    if (directory.empty()) return {};
    std::string name = quil::data::DataSecure::Encode(key);
    // A "/" left in the name would be taken as a directory separator.
    std::replace(name.begin(), name.end(), '/', '_');
    return directory + name + ".r";
}

engine::Result<engine::AtomicFileWriter> TrackFile::Create(std::string_view key) {
    std::string path = PathOf(key);
    if (path.empty()) return engine::Error{"no data directory for the track \"" + std::string(key) + "\""};
    // Mode 0600 lets only the owning user read and write the track.
    return engine::AtomicFileWriter::Open(path, 0600);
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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return engine::Error{"no track file " + path};
        return engine::Error{"cannot open " + path + ": " + std::strerror(errno)};
    }
    struct stat info {};
    std::string text;
    // The size only serves to reserve memory; if fstat fails, the string simply grows as it is
    // filled.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        text.reserve(platform::Base64Decoder::MaxDecodedSize(static_cast<size_t>(info.st_size)));
    // Decoded piece by piece as it is read: the stored text of a long track, a third longer than the XML,
    // never has to be held.
    platform::Base64Decoder decoder(text);
    char buffer[64 << 10];
    size_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            engine::Error error{"cannot read " + path + ": " + std::strerror(errno)};
            ::close(fd);
            return error;
        }
        if (n == 0) break;
        total += static_cast<size_t>(n);
        // Stops reading at the first text the decoder refuses; the error itself is picked up from
        // Finish below.
        if (!decoder.Feed(std::string_view(buffer, static_cast<size_t>(n)))) break;
    }
    ::close(fd);
    // An empty file is reported like a missing one, before Finish could accept it as an empty
    // text.
    if (total == 0) return engine::Error{"no track file " + path};
    if (auto decoded = decoder.Finish(); !decoded)
        return engine::Error{"the track file " + path + " is damaged: " + decoded.error()};
    return text;
}

}  // namespace korvane::main
