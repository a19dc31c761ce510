#pragma once
// The persistent key/value store: one small file per key under the data directory + "/cookies/", named
// Base64(key) + ".r" and holding Base64(value text), optionally inside a directory ("maps/tracks"). Nothing
// is cached: every load reads its file, every save replaces it atomically, so a crash leaves the old value or
// the new one. A damaged file reads as the default with a warning. Used by Account, the agreement screen, the
// display settings and the track files; main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quil {

class LocalStorage {
public:
    // The file of a key in the store's root; with an empty name the root itself, ending in "/". The root is
    // created when missing.
    static std::string GetLocalPath(std::string_view fileName);
    // The root's path without creating it; nothing when there is no data directory.
    static std::optional<std::string> RootFolder();
    // The same inside `directory` (leading and trailing "/" ignored), which is created when missing.
    static std::string GetLocalPath(std::string_view directory, std::string_view fileName);

    // Each returns false, with the reason logged, when the value could not be kept; the old value then stays.
    static bool Save(std::string_view key, std::string_view value);
    static bool Save(std::string_view key, int32_t value);
    static bool Save(std::string_view key, int64_t value);
    static bool Save(std::string_view key, float value);
    static bool Save(std::string_view directory, std::string_view key, std::string_view value);
    static bool Save(std::string_view directory, std::string_view key, int32_t value);
    static bool Save(std::string_view directory, std::string_view key, int64_t value);
    static bool Save(std::string_view directory, std::string_view key, float value);

    // `defaultValue` when the key has no file, or (with a warning) when the file is damaged.
    static std::string Load(std::string_view key, std::string_view defaultValue);
    static int32_t Load(std::string_view key, int32_t defaultValue);
    static int64_t Load(std::string_view key, int64_t defaultValue);
    static float Load(std::string_view key, float defaultValue);
    static std::string Load(std::string_view directory, std::string_view key, std::string_view defaultValue);
    static int32_t Load(std::string_view directory, std::string_view key, int32_t defaultValue);
    static int64_t Load(std::string_view directory, std::string_view key, int64_t defaultValue);
    static float Load(std::string_view directory, std::string_view key, float defaultValue);

    // The decoded values (getValue) or the full paths of the files in `directory`, in directory order; empty
    // when the directory does not exist. Damaged files are left out with a warning.
    static std::vector<std::string> LoadAll(std::string_view directory, bool getValue);

    // Deletes one key's file, or with an empty name the whole store. Never fails: problems are logged.
    static void Clear(std::string_view filename);

    // Whole-file text at a full path, for values that are stored already encoded (the track files).
    static bool Write(const std::string& filePath, std::string_view data);
    // Nothing when the file does not exist or cannot be read (the latter with a warning).
    static std::optional<std::string> Read(const std::string& filePath);

    // Deletes the temporary files of saves that a crash interrupted; the host calls it once at start-up.
    // Returns how many there were.
    static size_t RemoveStaleTemporaryFiles();
};

}  // namespace quil
