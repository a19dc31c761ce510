/*
 * Keeps each value in a small file of its own below the data directory, with the key as the file
 * name and both name and contents in Base64. Numbers are turned into text and then take the same
 * path as strings. A load finds the path, reads, decodes and, for numbers, parses; a failure at
 * any of these steps yields the caller's default. A save creates the directory and then replaces
 * the file atomically. Nothing is cached between calls and the root is asked of the engine each
 * time, so the engine and its data path must be set up first.
 */
#include "account/LocalStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "account/DataSecure.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace quil {
namespace {

namespace fs = std::filesystem;
using data::DataSecure;
using engine::Log;

// Stored names are Base64 and so never begin with a dot: a dot file in the store is a temporary file that an
// interrupted save left behind.
bool IsTemporaryName(std::string_view name) { return !name.empty() && name.front() == '.'; }

// The result ends in "/", so callers append names to it directly. Nothing is returned, rather than
// "", when there is no root, so that a caller cannot go on to build a path from it.
std::optional<std::string> Root() {
    if (!engine::Engine::Exists()) {
        Log::Error("Local storage used without an engine");
        return std::nullopt;
    }
    const std::string& data = engine::Engine::Get().application().persistentDataPath();
    // Without this guard an empty path would put the store at "/cookies/".
    if (data.empty()) {
        Log::Error("Local storage: the persistent data path is not set");
        return std::nullopt;
    }
    return data + "/cookies/";
}

// Strips the ends only: "/a/b/" becomes "a/b", and "//" becomes "", which DirectoryPath takes as
// the root itself.
std::string_view TrimSlashes(std::string_view directory) {
    while (!directory.empty() && directory.front() == '/') directory.remove_prefix(1);
    while (!directory.empty() && directory.back() == '/') directory.remove_suffix(1);
    return directory;
}

// The root or `directory` inside it, ending in "/", without touching the disk.
std::optional<std::string> DirectoryPath(std::string_view directory) {
    auto path = Root();
    if (!path) return std::nullopt;
    // With the data path "/d", the directory "/orders/" gives "/d/cookies/orders/".
    if (auto inner = TrimSlashes(directory); !inner.empty()) {
        path->append(inner);
        path->push_back('/');
    }
    return path;
}

// Encodes the key and adds ".r": with the data path "/d", the key "Hi" in the root becomes
// "/d/cookies/SGk=.r". Loads, saves and Clear all come through here, so a change to the naming
// would lose sight of the values already stored.
std::optional<std::string> KeyPath(std::string_view directory, std::string_view key) {
    std::string name = DataSecure::Encode(key);
    if (name.find('/') != std::string::npos) {
        Log::Error("Local storage: the key \"" + std::string(key) +
                   "\" cannot name a file (its Base64 form has a \"/\")");
        return std::nullopt;
    }
    auto path = DirectoryPath(directory);
    if (!path) return std::nullopt;
    path->append(name);
    path->append(".r");
    return path;
}

// Judged by the error code, because create_directories also returns false when the directory is
// already there.
bool EnsureDirectory(const std::string& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) Log::Error("Local storage: cannot create " + directory + ": " + ec.message());
    return !ec;
}

// Missing is kept apart from Failed because a value never saved is normal and passes silently,
// while a failed read is logged.
enum class ReadStatus { Read, Missing, Failed };

// Plain POSIX calls: an account property is read often, and a stream costs more than the read itself.
ReadStatus ReadFile(const std::string& path, std::string& contents, std::string& error) {
    // O_CLOEXEC keeps the descriptor from leaking into a program started while the file is open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = "Cannot open " + path + ": " + std::strerror(errno);
        return ReadStatus::Failed;
    }
    contents.clear();
    char buffer[4096];
    for (;;) {
        // A read may return less than a full buffer, so only 0 marks the end of the file. One
        // interrupted by a signal is simply tried again.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before the close, which could overwrite errno.
            error = "Cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Read;
}

// The path travels with the text so that LoadNumber can name the file in its warning.
struct StoredText {
    std::string path;
    std::string text;
};

// The decoded text under a key, or nothing when the default applies.
std::optional<StoredText> LoadText(std::string_view directory, std::string_view key) {
    auto path = KeyPath(directory, key);
    if (!path) return std::nullopt;
    std::string raw, error;
    switch (ReadFile(*path, raw, error)) {
        case ReadStatus::Missing:
            return std::nullopt;
        case ReadStatus::Failed:
            Log::Warning(error + "; reading the default");
            return std::nullopt;
        case ReadStatus::Read:
            break;
    }
    // Damaged contents are reported and left on disk; the next save under the key replaces them.
    auto decoded = DataSecure::Decode(raw);
    if (!decoded) {
        Log::Warning("Stored value " + *path + " is damaged (" + decoded.error() + "); reading the default");
        return std::nullopt;
    }
    return StoredText{std::move(*path), std::move(decoded.value())};
}

// Accepts the text only if all of it is one number that fits T. Floating-point text is parsed as
// double and narrowed afterwards.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    using Parsed = std::conditional_t<std::is_floating_point_v<T>, double, T>;
    Parsed value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12abc" would pass as 12
    // without the check of `end`. "3000000000" asked for as int32_t fails through `ec` as out of
    // range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // Narrowing a finite double beyond the float range is undefined, so it is rounded here as the
        // hardware would: up to half a step above the largest float stays that float ("3.4028235e+38" is
        // written for it), anything further is infinity.
        constexpr float kMax = std::numeric_limits<float>::max();
        // The midpoint between the largest float, 0x1.fffffep127, and 2^128, the next step if
        // there were one. "3.4028235e+38" lies just below it and gives the largest float; "1e39"
        // lies above and gives infinity.
        constexpr double kHalfwayToOverflow = 0x1.ffffffp127;
        // Infinity and NaN skip this branch, as the plain cast below is defined for them.
        if (std::isfinite(value) && std::fabs(value) > kMax) {
            float magnitude =
                std::fabs(value) < kHalfwayToOverflow ? kMax : std::numeric_limits<float>::infinity();
            return value > 0 ? magnitude : -magnitude;
        }
        return static_cast<float>(value);
    } else {
        return value;
    }
}

// to_chars ignores the locale and writes the shortest text that reads back as the same value,
// which is what ParseNumber relies on. The longest int64_t takes 20 characters, so the buffer has
// ample room.
template <class T>
std::string FormatNumber(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The type asked for decides, not the type saved: "1.5" read as int32_t gives the default with a
// warning, and so does an int64_t too large for it.
template <class T>
T LoadNumber(std::string_view directory, std::string_view key, T defaultValue) {
    auto stored = LoadText(directory, key);
    if (!stored) return defaultValue;
    if (auto value = ParseNumber<T>(stored->text)) return *value;
    Log::Warning("Stored value " + stored->path +
                 " is not a number of the kind asked for; reading the default");
    return defaultValue;
}

// The key is checked first, so one that cannot name a file leaves no empty directory behind.
bool SaveText(std::string_view directory, std::string_view key, std::string_view text) {
    auto path = KeyPath(directory, key);
    if (!path) return false;
    auto parent = DirectoryPath(directory);
    if (!parent || !EnsureDirectory(*parent)) return false;
    return LocalStorage::Write(*path, DataSecure::Encode(text));
}

}  // namespace

std::optional<std::string> LocalStorage::RootFolder() { return Root(); }

std::string LocalStorage::GetLocalPath(std::string_view fileName) { return GetLocalPath({}, fileName); }

// Creates the directory as a side effect, so that the caller can write there at once; if that
// fails it is logged and the path is returned all the same. An empty `fileName` gives the
// directory with its closing "/", and "" comes back when there is no root.
std::string LocalStorage::GetLocalPath(std::string_view directory, std::string_view fileName) {
    auto path = DirectoryPath(directory);
    if (!path) return {};
    EnsureDirectory(*path);
    if (!fileName.empty()) path->append(DataSecure::Encode(fileName) + ".r");
    return *path;
}

bool LocalStorage::Save(std::string_view key, std::string_view value) { return SaveText({}, key, value); }
// Numbers are saved as plain decimal text with no mark of their type, so an int32_t saved here can
// later be loaded as int64_t or float.
bool LocalStorage::Save(std::string_view key, int32_t value) {
    return SaveText({}, key, FormatNumber(value));
}
bool LocalStorage::Save(std::string_view key, int64_t value) {
    return SaveText({}, key, FormatNumber(value));
}
bool LocalStorage::Save(std::string_view key, float value) { return SaveText({}, key, FormatNumber(value)); }
bool LocalStorage::Save(std::string_view directory, std::string_view key, std::string_view value) {
    return SaveText(directory, key, value);
}
bool LocalStorage::Save(std::string_view directory, std::string_view key, int32_t value) {
    return SaveText(directory, key, FormatNumber(value));
}
bool LocalStorage::Save(std::string_view directory, std::string_view key, int64_t value) {
    return SaveText(directory, key, FormatNumber(value));
}
bool LocalStorage::Save(std::string_view directory, std::string_view key, float value) {
    return SaveText(directory, key, FormatNumber(value));
}

// The empty directory stands for the root of the store and selects the overload with a directory.
std::string LocalStorage::Load(std::string_view key, std::string_view defaultValue) {
    return Load({}, key, defaultValue);
}
int32_t LocalStorage::Load(std::string_view key, int32_t defaultValue) {
    return LoadNumber({}, key, defaultValue);
}
int64_t LocalStorage::Load(std::string_view key, int64_t defaultValue) {
    return LoadNumber({}, key, defaultValue);
}
float LocalStorage::Load(std::string_view key, float defaultValue) {
    return LoadNumber({}, key, defaultValue);
}
std::string LocalStorage::Load(std::string_view directory, std::string_view key,
                               std::string_view defaultValue) {
    auto stored = LoadText(directory, key);
    return stored ? std::move(stored->text) : std::string(defaultValue);
}
int32_t LocalStorage::Load(std::string_view directory, std::string_view key, int32_t defaultValue) {
    return LoadNumber(directory, key, defaultValue);
}
int64_t LocalStorage::Load(std::string_view directory, std::string_view key, int64_t defaultValue) {
    return LoadNumber(directory, key, defaultValue);
}
float LocalStorage::Load(std::string_view directory, std::string_view key, float defaultValue) {
    return LoadNumber(directory, key, defaultValue);
}

// Gives the decoded values, or with `getValue` false the full paths of the files, whose names are
// still encoded. The order is whatever the file system yields, and values do not come with their
// keys.
std::vector<std::string> LocalStorage::LoadAll(std::string_view directory, bool getValue) {
    std::vector<std::string> entries;
    auto path = DirectoryPath(directory);
    if (!path) return entries;
    std::error_code ec;
    fs::directory_iterator it(*path, ec);
    if (ec) {
        // A directory that does not exist yet just means that nothing was saved in it, so the list
        // is empty without a warning.
        if (ec != std::errc::no_such_file_or_directory)
            Log::Warning("Cannot list " + *path + ": " + ec.message());
        return entries;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            Log::Warning("Cannot list " + *path + ": " + ec.message());
            break;
        }
        // Subdirectories are passed over too, so values saved in an inner directory do not show up
        // in the list of its parent.
        if (IsTemporaryName(it->path().filename().native()) || !it->is_regular_file(ec)) continue;
        std::string file = it->path().string();
        if (!getValue) {
            entries.push_back(std::move(file));
            continue;
        }
        std::string raw, error;
        if (ReadFile(file, raw, error) != ReadStatus::Read) {
            // `error` is still empty when the file was Missing, that is, deleted between the
            // listing and the read.
            Log::Warning(error.empty() ? file + " went away while listing" : error);
            continue;
        }
        auto decoded = DataSecure::Decode(raw);
        if (!decoded) {
            Log::Warning("Stored value " + file + " is damaged (" + decoded.error() + "); left out");
            continue;
        }
        entries.push_back(std::move(decoded.value()));
    }
    return entries;
}

// An empty name wipes the whole store, inner directories included. Any other name is a key in the
// root only; a value saved under a directory is not reached this way.
void LocalStorage::Clear(std::string_view filename) {
    std::error_code ec;
    if (filename.empty()) {
        auto root = Root();
        if (!root) return;
        if (!fs::exists(*root, ec)) {
            Log::Debug("Directory " + *root + " doesn't exist");
            return;
        }
        fs::remove_all(*root, ec);
        if (ec) Log::Error("Cannot clear the local storage " + *root + ": " + ec.message());
        return;
    }
    auto path = KeyPath({}, filename);
    if (!path) return;
    // remove returns false both for a file that was not there and for a failure; only the error
    // code tells them apart.
    if (!fs::remove(*path, ec)) {
        if (ec)
            Log::Error("Cannot delete " + *path + ": " + ec.message());
        else
            Log::Debug("File " + *path + " doesn't exist");
    }
}

// Writes the bytes as given, so the caller encodes them first, as SaveText does. Mode 0600 leaves
// the file to its owner alone.
bool LocalStorage::Write(const std::string& filePath, std::string_view data) {
    if (filePath.empty()) {
        Log::Error("Local storage: nowhere to write (empty path)");
        return false;
    }
    auto written = engine::WriteFileAtomically(filePath, data, 0600);
    if (!written) Log::Error("Local storage: " + written.error());
    return written.ok();
}

// The counterpart of Write: returns the raw bytes without decoding. A missing file gives nothing
// silently, a failed read gives nothing with a warning.
std::optional<std::string> LocalStorage::Read(const std::string& filePath) {
    std::string contents, error;
    switch (ReadFile(filePath, contents, error)) {
        case ReadStatus::Read:
            return contents;
        case ReadStatus::Missing:
            return std::nullopt;
        case ReadStatus::Failed:
            Log::Warning(error);
            return std::nullopt;
    }
    return std::nullopt;
}

// Goes by the name alone and checks no age, so it belongs at a time when no save is under way,
// whose temporary file would match as well.
size_t LocalStorage::RemoveStaleTemporaryFiles() {
    auto root = Root();
    if (!root) return 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(*root, fs::directory_options::skip_permission_denied, ec);
    // Collected first and deleted after the walk, because it is unspecified whether a running
    // directory iterator notices removals.
    std::vector<fs::path> stale;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Has its own error code, so that one entry whose type cannot be read is skipped instead
        // of ending the walk through `ec`.
        std::error_code typeError;
        if (IsTemporaryName(it->path().filename().native()) && it->is_regular_file(typeError))
            stale.push_back(it->path());
    }
    if (ec && ec != std::errc::no_such_file_or_directory)
        Log::Warning("Cannot look through " + *root + " for temporary files: " + ec.message());
    size_t removed = 0;
    // Counts only files that this call really deleted; one that is already gone or cannot be
    // removed is passed over.
    for (const auto& file : stale)
        if (fs::remove(file, ec)) ++removed;
    if (removed > 0)
        Log::Debug("Local storage: removed " + std::to_string(removed) +
                   " temporary files of interrupted saves");
    return removed;
}

}  // namespace quil
