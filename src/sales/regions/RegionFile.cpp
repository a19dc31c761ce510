/*
 * Keeps region lists in text files and builds and takes apart the comma-separated lines they hold.
 * Merge checks the received lines, loads the present ones through Read, combines both in Merged
 * and replaces the file only when its content would change. The line helpers work on text alone
 * and touch no file. Nothing is kept in memory between calls, so each Read or Merge starts from
 * what is on the disk.
 */
#include "sales/regions/RegionFile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace korvane::main {
namespace {

// Searches for a neighbouring pair that is not strictly ascending. Equal neighbours count as such
// a pair, so one pass settles both order and uniqueness; an empty or one-line list passes.
bool SortedAndUnique(const RegionFile::Lines& lines) {
    return std::adjacent_find(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
               return !(a < b);
           }) == lines.end();
}

void Normalise(RegionFile::Lines& lines) {
    if (SortedAndUnique(lines)) return;
    std::sort(lines.begin(), lines.end());
    // std::unique drops only repeats that stand next to each other, so the sort has to come first.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A line the file can hold so that it reads back as itself.
bool Storable(std::string_view line) { return !line.empty() && !HasLineBreak(line); }

std::string Joined(const RegionFile::Lines& lines) {
    size_t size = 0;
    // The extra one is the line feed: "1,A" and "2,B" reserve 8 bytes, exactly what the second
    // loop appends.
    for (auto& line : lines) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

RegionFile::Lines RegionFile::Read(const std::string& path) {
    std::error_code ec;
    // The overload with an error code does not throw; a failed check gives false and is treated
    // like a missing file.
    if (!std::filesystem::exists(path, ec)) return {};
    auto text = engine::ReadWholeFile(path);
    if (!text) {
        engine::Log::Error("RegionFile: " + text.error());
        return {};
    }
    Lines lines;
    std::string_view rest = text.value();
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        // With no line feed left, end is npos and substr takes all the remaining text, so an
        // unterminated last line still counts. "1,A\r\n\n2,B" gives "1,A" and "2,B": the carriage
        // return is stripped and the blank line dropped.
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

RegionFile::Lines RegionFile::Merged(Lines existing, Lines received) {
    Normalise(existing);
    Normalise(received);
    Lines merged;
    merged.reserve(existing.size() + received.size());
    // set_union needs both ranges sorted by the same order, which the two Normalise calls ensure.
    // A line found in both comes out once: {"1,A", "3,C"} with {"1,A", "2,B"} gives three lines.
    std::set_union(std::make_move_iterator(existing.begin()), std::make_move_iterator(existing.end()),
                   std::make_move_iterator(received.begin()), std::make_move_iterator(received.end()),
                   std::back_inserter(merged));
    return merged;
}

engine::Result<void> RegionFile::Merge(const std::string& path, const Lines& received) {
    for (const std::string& line : received)
        if (!Storable(line)) return engine::Error{"a region line is empty or holds a line break"};
    Lines existing = Read(path);
    // Order and count are taken before the list is moved into Merged. A file with unsorted or
    // repeated lines is rewritten even if nothing new arrived.
    bool wasNormal = SortedAndUnique(existing);
    size_t before = existing.size();
    Lines merged = Merged(std::move(existing), received);
    // Every line of a normal file is in the union, so an equal count means nothing was added.
    if (wasNormal && merged.size() == before) return {};
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return engine::WriteFileAtomically(path, Joined(merged));
}

std::string RegionFile::LineOf(std::string_view id, std::string_view name, std::string_view referenceId) {
    if (id.empty() || name.empty() || HasLineBreak(id) || HasLineBreak(name) || HasLineBreak(referenceId))
        return "";
    std::string line;
    line.reserve(id.size() + name.size() + referenceId.size() + 2);
    line.append(id).append(1, ',').append(name);
    // An empty reference leaves out the second comma too, giving "11,ACEH" and not "11,ACEH,".
    if (!referenceId.empty()) line.append(1, ',').append(referenceId);
    return line;
}

// Without a comma, find returns npos and the whole line becomes the id.
std::string RegionFile::IdOf(std::string_view line) { return std::string(line.substr(0, line.find(','))); }

std::string RegionFile::NameOf(std::string_view line) {
    size_t start = line.find(',');
    if (start == std::string_view::npos) return "";
    std::string_view rest = line.substr(start + 1);
    return std::string(rest.substr(0, rest.find(',')));
}

bool RegionFile::BelongsTo(std::string_view line, std::string_view parentId) {
    size_t last = line.rfind(',');
    size_t first = line.find(',');
    // Equal positions mean a single comma, so the line is "id,name" and the text after that comma
    // is a name, not a parent. "1101,X,11" has two commas and belongs to "11".
    if (parentId.empty() || last == std::string_view::npos || last == first) return false;
    return line.substr(last + 1) == parentId;
}

}  // namespace korvane::main
