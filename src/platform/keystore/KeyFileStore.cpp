/*
 * Keeps each key as a file of raw bytes, at a path that PathFor builds from a checked name before
 * anything touches the disk. ReadKeyFile sorts a file into present, absent or damaged, and its
 * callers decide what that means: FindKey reports damage as an error, while GetOrCreateKey
 * replaces the file. A new key goes to a temporary file first and is then published under its
 * name, so processes starting together can settle on one key.
 */
#include "platform/keystore/KeyFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace platform {
namespace {

// Reads errno, so it must be called before a close or unlink that could overwrite it.
engine::Error SystemError(const std::string& what, const std::string& path) {
    return engine::Error{what + " " + path + ": " + std::strerror(errno)};
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// write may take only part of the data, so the loop drops what was taken and goes on; a signal
// before any byte was taken just repeats the call.
engine::Result<void> WriteAll(int fd, std::string_view data, const std::string& path) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemError("Cannot write", path);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

// Makes the new directory entry itself last through a crash, which syncing the file alone does not
// ensure. Best effort: the key is already in place, so failures are ignored.
void SyncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Trailing slashes go because lstat on "keys/" would follow a symbolic link that PrepareDirectory
// means to refuse; a lone "/" stays.
KeyFileStore::KeyFileStore(std::string directory) : directory_(std::move(directory)) {
    while (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
}

engine::Result<std::string> KeyFileStore::PathFor(std::string_view name) const {
    // With an empty directory the path would become "/name.key", at the root of the file system.
    if (directory_.empty()) return engine::Error{"The key directory is not set"};
    // The empty test comes first because front() needs a character. Refusing a leading dot also
    // rules out ".." and keeps names apart from the ".new-key.tmp-" files of StoreNew.
    bool valid = !name.empty() && name.size() <= 128 && name.front() != '.';
    for (char c : name) valid = valid && IsNameCharacter(c);
    if (!valid) return engine::Error{"\"" + std::string(name) + "\" cannot name a key file"};
    return directory_ + "/" + std::string(name) + ".key";
}

engine::Result<std::optional<SecretKey>> KeyFileStore::FindKey(std::string_view name) {
    auto path = PathFor(name);
    if (!path) return engine::Error{path.error()};
    auto read = ReadKeyFile(path.value());
    if (!read) return engine::Error{read.error()};
    switch (read.value().found) {
        case Found::Yes:
            return std::optional<SecretKey>(read.value().key);
        case Found::No:
            return std::optional<SecretKey>();
        case Found::Damaged:
            break;
    }
    return engine::Error{"Key file " + path.value() + " is damaged: " + read.value().problem};
}

engine::Result<SecretKey> KeyFileStore::GetOrCreateKey(std::string_view name) {
    auto path = PathFor(name);
    if (!path) return engine::Error{path.error()};
    // Runs even when the key exists, so a directory left open to others is closed before its files
    // are read.
    if (auto prepared = PrepareDirectory(); !prepared) return engine::Error{prepared.error()};
    auto read = ReadKeyFile(path.value());
    if (!read) return engine::Error{read.error()};
    if (read.value().found == Found::Yes) return read.value().key;

    auto key = SecretKey::Random();
    if (!key) return key;
    if (read.value().found == Found::No) return StoreNew(path.value(), key.value());

    // What a damaged key protected cannot be opened any more; a fresh key at least lets new values be kept.
    engine::Log::Warning("Key file " + path.value() + " is damaged (" + read.value().problem +
                         "); it is replaced by a new key");
    // StoreNew would not do here: its link fails on the damaged file that still holds the name.
    if (auto written = engine::WriteFileAtomically(path.value(), key.value().view(), 0600); !written)
        return engine::Error{written.error()};
    return key;
}

engine::Result<void> KeyFileStore::RemoveKey(std::string_view name) {
    auto path = PathFor(name);
    if (!path) return engine::Error{path.error()};
    std::error_code ec;
    std::filesystem::remove(path.value(), ec);
    if (ec) return engine::Error{"cannot remove the key file: " + ec.message()};
    return {};
}

engine::Result<KeyFileStore::ReadOutcome> KeyFileStore::ReadKeyFile(const std::string& path) const {
    // O_NOFOLLOW makes open fail on a symbolic link at the key's path, which is then an error and
    // not an absent key.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // Also the answer when the directory does not exist yet; a default ReadOutcome says
        // Found::No.
        if (errno == ENOENT) return ReadOutcome{};
        return SystemError("Cannot open key file", path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return engine::Error{"Key file " + path + " is not a regular file"};
    }
    if ((info.st_mode & 077) != 0) {
        engine::Log::Warning("Key file " + path +
                             " was open to other users; it is now readable by its owner only");
        ::fchmod(fd, 0600);
    }
    // One byte more than a key, so that a longer file shows up as damaged instead of being cut short.
    char buffer[SecretKey::kSize + 1];
    size_t size = 0;
    while (size < sizeof buffer) {
        ssize_t n = ::read(fd, buffer + size, sizeof buffer - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            auto error = SystemError("Cannot read key file", path);
            ::close(fd);
            return error;
        }
        if (n == 0) break;
        size += static_cast<size_t>(n);
    }
    ::close(fd);
    ReadOutcome outcome;
    // 32 bytes make a key; an empty file, a short one, or one that filled all 33 bytes of the
    // buffer is damaged.
    auto key = SecretKey::FromBytes({buffer, size});
    ::explicit_bzero(buffer, sizeof buffer);
    if (key) {
        outcome.found = Found::Yes;
        outcome.key = key.value();
    } else {
        outcome.found = Found::Damaged;
        outcome.problem = key.error();
    }
    return outcome;
}

engine::Result<void> KeyFileStore::PrepareDirectory() const {
    std::error_code ec;
    std::filesystem::path dir(directory_);
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
    if (::mkdir(directory_.c_str(), 0700) != 0 && errno != EEXIST)
        return SystemError("Cannot create the key directory", directory_);
    struct stat info {};
    // lstat looks at the path itself, so a symbolic link is refused even when it leads to a
    // directory.
    if (::lstat(directory_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return engine::Error{"The key directory " + directory_ + " is not a directory"};
    if ((info.st_mode & 077) != 0) {
        engine::Log::Warning("The key directory " + directory_ +
                             " was open to other users; it is now closed");
        if (::chmod(directory_.c_str(), 0700) != 0)
            return SystemError("Cannot close the key directory", directory_);
    }
    return {};
}

engine::Result<SecretKey> KeyFileStore::StoreNew(const std::string& path, const SecretKey& key) const {
    // The same directory keeps both names on one file system, which link and rename need; mkstemp
    // creates the file with mode 0600.
    std::string temp = directory_ + "/.new-key.tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return SystemError("Cannot create a temporary file for", path);
    auto written = WriteAll(fd, key.view(), path);
    if (written && ::fsync(fd) != 0) written = SystemError("Cannot flush", path);
    if (::close(fd) != 0 && written) written = SystemError("Cannot close", path);
    if (!written) {
        ::unlink(temp.c_str());
        return engine::Error{written.error()};
    }
    // A hard link publishes the file only if no key is there yet, so two processes starting together agree on
    // one key instead of the second silently replacing the first.
    if (::link(temp.c_str(), path.c_str()) == 0) {
        ::unlink(temp.c_str());
        SyncDirectory(directory_);
        return key;
    }
    if (errno == EEXIST) {
        ::unlink(temp.c_str());
        // Another process won: its key is returned and the one made here is dropped, so both use
        // the same.
        auto existing = ReadKeyFile(path);
        if (!existing) return engine::Error{existing.error()};
        if (existing.value().found == Found::Yes) return existing.value().key;
        return engine::Error{"Key file " + path + " appeared damaged while it was created"};
    }
    // Some file systems have no hard links; a plain rename is the best they allow.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        auto error = SystemError("Cannot store key file", path);
        ::unlink(temp.c_str());
        return error;
    }
    SyncDirectory(directory_);
    return key;
}

}  // namespace platform
