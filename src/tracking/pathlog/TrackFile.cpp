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
namespace {

constexpr const char* kBlanks = " \t\r\n";

}  // namespace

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

bool TrackFile::IsPlainXml(std::string_view text) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    const size_t first = text.find_first_not_of(kBlanks);
    return first != std::string_view::npos && text[first] == '<';
}

engine::Result<void> TrackFile::WriteListed(std::string_view key, std::string_view listed) {
    // Kept in the stored form whatever the back-end sent, so every track file reads the same way.
    return IsPlainXml(listed) ? Save(key, listed) : WriteStored(key, listed);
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
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        text.reserve(platform::Base64Decoder::MaxDecodedSize(static_cast<size_t>(info.st_size)));
    // Decoded piece by piece as it is read: the stored text of a long track, a third longer than the XML,
    // never has to be held. A file that begins as XML is taken as it is.
    platform::Base64Decoder decoder(text);
    enum class Form { Unknown, Stored, Plain } form = Form::Unknown;
    std::string start;  // what was read before the form was known
    char buffer[64 << 10];
    size_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            engine::Error error{"cannot read " + path + ": " + std::strerror(errno)};
            ::close(fd);
            return error;
        }
        if (n == 0) break;
        total += static_cast<size_t>(n);
        std::string_view piece(buffer, static_cast<size_t>(n));
        if (form == Form::Unknown) {
            start.append(piece);
            // Blanks and a byte-order mark alone say nothing yet.
            std::string_view head(start);
            if (head.starts_with(kUtf8Bom)) head.remove_prefix(kUtf8Bom.size());
            if (head.find_first_not_of(kBlanks) == std::string_view::npos) continue;
            form = IsPlainXml(start) ? Form::Plain : Form::Stored;
            piece = start;
        }
        if (form == Form::Plain) {
            text.append(piece);
        } else if (!decoder.Feed(piece)) {
            break;
        }
    }
    ::close(fd);
    if (total == 0) return engine::Error{"no track file " + path};
    if (form == Form::Plain) {
        if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
        return text;
    }
    if (form == Form::Unknown) decoder.Feed(start);
    if (auto decoded = decoder.Finish(); !decoded)
        return engine::Error{"the track file " + path + " is damaged: " + decoded.error()};
    return text;
}

}  // namespace korvane::main
