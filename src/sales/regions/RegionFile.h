#pragma once
// The regional lists kept on the device: four text files in the data directory, one per level, each line
// "id,name" or "id,name,parentId", no header, no two lines equal, sorted by byte value. A list already seen
// is read from its file; a new answer is merged in with one rewrite of the file.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace korvane::main {

class RegionFile {
public:
    using Lines = std::vector<std::string>;

    // The lines of the file at `path`; none when it does not exist or cannot be read (logged).
    static Lines Read(const std::string& path);
    // The file's lines and `received` together, without repeats, sorted; written in one atomic replace, and
    // only when that differs from what the file holds. Whether the file now holds every received line; fails
    // without writing when one is empty or holds a line break, which the file could not give back.
    static engine::Result<void> Merge(const std::string& path, const Lines& received);
    // `existing` and `received` merged as Merge does; `existing` is usually sorted and unique already, which
    // is checked in one pass so that only the received lines need sorting.
    static Lines Merged(Lines existing, Lines received);

    // "id,name" or "id,name,referenceId"; "" when the id or the name is empty or any part holds a line break
    // (a "\r" or "\n" from the regional service would split the entry in two).
    static std::string LineOf(std::string_view id, std::string_view name, std::string_view referenceId);
    // The identifier and name of a line: the text before the first ",", then up to the next ",".
    static std::string IdOf(std::string_view line);
    static std::string NameOf(std::string_view line);
    // Whether the line lists an entry of the region `parentId`: the text after its last "," is that id.
    static bool BelongsTo(std::string_view line, std::string_view parentId);
};

}  // namespace korvane::main
