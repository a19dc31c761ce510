#pragma once
// Where track files live: in the local store's directory "maps/tracks", one file per key, named Base64(key)
// + ".r" and holding the Base64 form of the GPX text, as every stored value is. A Base64 name may hold "/",
// which cannot be part of a file name; such a name is stored with "_" in its place ("_" is not a Base64
// digit, so no two keys meet, and every name without "/" stays exactly what the store itself would use).
// The track-history screen writes files that the back-end hands over already in stored form; the path
// logger writes and reads them through the same names. Reading is tolerant: a file that holds plain GPX
// (another back-end may list tracks so, or a person may drop one in) is read as it is.

#include <string>
#include <string_view>

#include "engine/AtomicFileWriter.h"
#include "engine/Result.h"

namespace korvane::main {

class TrackFile {
public:
    static constexpr const char* kDirectory = "maps/tracks";

    // The full path of the file for `key`; the directory is created when missing. Empty when the store has
    // no data directory.
    static std::string PathOf(std::string_view key);
    // A new file for `key` to be written in pieces of stored text; it replaces the old one on Commit.
    static engine::Result<engine::AtomicFileWriter> Create(std::string_view key);
    // Writes text that is already in stored (Base64) form, replacing any file atomically.
    static engine::Result<void> WriteStored(std::string_view key, std::string_view stored);
    // Encodes `text` and writes it.
    static engine::Result<void> Save(std::string_view key, std::string_view text);
    // A track as the back-end lists it: written as it is when in stored form, encoded first when plain GPX.
    static engine::Result<void> WriteListed(std::string_view key, std::string_view listed);
    // The GPX text: decoded from the stored form, or as it is when the file holds plain XML. The error says
    // the file is missing, unreadable or neither.
    static engine::Result<std::string> Load(std::string_view key);
    // True when `text` begins, after blanks and a byte-order mark, with "<": XML, not Base64, which has no
    // such character.
    static bool IsPlainXml(std::string_view text);

    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
};

}  // namespace korvane::main
