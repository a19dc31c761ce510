// A region list file as the device keeps it, and an answer merged into it. The input is the file's
// content, then after a NUL byte the received entries: records split by 0x1E, each "id 0x1F name 0x1F
// parentId", turned into lines as the regional lists do. Properties: the lines read are never empty and hold
// no line break; after a merge the file reads back as the sorted union of what it held and what was
// received, with every received line in it; a received line splits back into the id, name and parent it
// was made of (when none of them holds a comma, which the format cannot carry).

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "sales/regions/RegionFile.h"

namespace {

using korvane::main::RegionFile;

std::string gDirectory;
std::string gPath;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

bool WellFormed(const RegionFile::Lines& lines) {
    for (const std::string& line : lines)
        if (line.empty() || line.find('\n') != std::string::npos) return false;
    return std::adjacent_find(lines.begin(), lines.end(), [](auto& a, auto& b) { return !(a < b); }) ==
           lines.end();
}

}  // namespace

FUZZ_SET_UP() {
    gDirectory = fuzz::ScratchDirectory("region");
    gPath = gDirectory + "/kota.csv";
}

FUZZ_INPUT(input) {
    auto [file, answer] = fuzz::SplitAtNul(input);

    std::ofstream(gPath, std::ios::binary | std::ios::trunc)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    RegionFile::Lines before = RegionFile::Read(gPath);
    for (const std::string& line : before) FUZZ_CHECK(!line.empty() && line.find('\n') == std::string::npos);

    RegionFile::Lines received;
    if (!answer.empty()) {
        for (std::string_view record : Split(answer, '\x1e')) {
            std::vector<std::string_view> fields = Split(record, '\x1f');
            fields.resize(3);
            std::string line = RegionFile::LineOf(fields[0], fields[1], fields[2]);
            if (line.empty()) continue;
            bool plain = std::none_of(fields.begin(), fields.end(), [](std::string_view f) {
                return f.find(',') != std::string_view::npos;
            });
            if (plain) {
                FUZZ_CHECK(RegionFile::IdOf(line) == fields[0]);
                FUZZ_CHECK(RegionFile::NameOf(line) == fields[1]);
                FUZZ_CHECK(RegionFile::BelongsTo(line, fields[2]) == !fields[2].empty());
            }
            received.push_back(std::move(line));
        }
    }

    RegionFile::Lines expected = RegionFile::Merged(before, received);
    FUZZ_CHECK(WellFormed(expected));
    if (!RegionFile::Merge(gPath, received).ok()) return;
    RegionFile::Lines after = RegionFile::Read(gPath);
    FUZZ_CHECK(after == expected);
    for (const std::string& line : received) FUZZ_CHECK(std::binary_search(after.begin(), after.end(), line));
}
