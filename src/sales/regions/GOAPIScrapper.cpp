/*
 * Keeps received region lists in memory per file name and merges them into files in the
 * application's data directory. Store selects the file and passes the entries through Append and
 * Save, while Listed reads the files alone, so new lines become visible to it only after a
 * successful merge. The line format belongs to RegionFile.
 */
#include "sales/regions/GOAPIScrapper.h"

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sales/regions/RegionFile.h"

namespace korvane::main {

bool GOAPIScrapper::Append(const std::string& id, const std::string& name, const std::string& referenceId) {
    std::string line = RegionFile::LineOf(id, name, referenceId);
    if (line.empty()) return false;
    auto& lines = currentFileContent[currentFileName];
    // A list received twice adds nothing, so the line count stays equal to the saved count and
    // Save skips the file.
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return false;
    lines.push_back(std::move(line));
    return true;
}

void GOAPIScrapper::Write(const std::vector<BasicDatabase>* data, const std::string& referenceId) {
    if (data)
        for (const BasicDatabase& entry : *data) Append(entry.id, entry.name, referenceId);
    Save();
}

void GOAPIScrapper::Write(const std::string& id, const std::string& name, const std::string& referenceId) {
    Append(id, name, referenceId);
    Save();
}

void GOAPIScrapper::Save() {
    bool merged = false;
    for (auto& [fileName, lines] : currentFileContent) {
        size_t& saved = savedCount_[fileName];
        // Comparing counts works as long as lines are only appended: with 3 saved and 2 new, 3
        // differs from 5 and all 5 are merged. Lines without a file name are not written.
        if (fileName.empty() || saved == lines.size()) continue;
        if (auto result = RegionFile::Merge(PathOf(fileName), lines); !result) {
            // The saved count is left as it was, so the next Save tries this file again.
            engine::Log::Error("GOAPIScrapper: " + result.error());
            continue;
        }
        saved = lines.size();
        merged = true;
    }
    if (merged) engine::Log::Debug("GOAPIScrapper: region files merged");
}

std::vector<std::string> GOAPIScrapper::Read(const std::string& fileName) const {
    return RegionFile::Read(PathOf(fileName));
}

std::optional<std::vector<BasicDatabase>> GOAPIScrapper::Listed(RegionLevel level,
                                                                const std::string& parentId) const {
    std::vector<BasicDatabase> entries;
    for (const std::string& line : Read(RegionFileName(level)))
        if (level == RegionLevel::Province || RegionFile::BelongsTo(line, parentId))
            entries.push_back({RegionFile::IdOf(line), RegionFile::NameOf(line)});
    if (entries.empty()) return std::nullopt;
    return entries;
}

void GOAPIScrapper::Store(RegionLevel level, const std::string& parentId,
                          const std::vector<BasicDatabase>& entries) {
    // Has to come first, since Append files each line under currentFileName.
    SetFileName(RegionFileName(level));
    Write(&entries, level == RegionLevel::Province ? std::string() : parentId);
}

std::string GOAPIScrapper::PathOf(const std::string& fileName) {
    // Only the fixed level names reach here; the file always lands in the data directory itself.
    std::string name = std::filesystem::path(fileName).filename().string();
    return (std::filesystem::path(engine::Engine::Get().application().persistentDataPath()) / name).string();
}

}  // namespace korvane::main
