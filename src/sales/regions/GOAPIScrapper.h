#pragma once
// The region-file component of a screen that hosts the outlet registration form. Lists received from the
// regional-data service are remembered per file and merged into the region files (RegionFile), so that a
// list seen once is read from the device next time. One answer is merged with one save.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "sales/records/RegionRecords.h"
#include "sales/regions/RegionLevel.h"

namespace korvane::main {

class GOAPIScrapper : public engine::Component {
    ENGINE_COMPONENT(GOAPIScrapper)
public:
    std::string currentFileName;
    // Lines received since the component was created, per file, in arrival order.
    std::map<std::string, std::vector<std::string>> currentFileContent;

    void SetFileName(const std::string& filename) { currentFileName = filename; }
    // Adds every entry to the current file's lines, then saves once.
    void Write(const std::vector<BasicDatabase>* data, const std::string& referenceId);
    void Write(const std::string& id, const std::string& name, const std::string& referenceId);
    // Merges the lines received since the last save into their region files.
    void Save();
    // The lines of `fileName` in the data directory; none when it is missing.
    std::vector<std::string> Read(const std::string& fileName) const;

    // The level's entries kept on the device: the whole province file, or the lines of `parentId`'s
    // children, in file order; nullopt when the file has none, so the list must be requested.
    std::optional<std::vector<BasicDatabase>> Listed(RegionLevel level, const std::string& parentId) const;
    // Remembers a received list of the level and saves it (no reference at the province level).
    void Store(RegionLevel level, const std::string& parentId, const std::vector<BasicDatabase>& entries);

private:
    bool Append(const std::string& id, const std::string& name, const std::string& referenceId);
    static std::string PathOf(const std::string& fileName);

    // How many of each file's lines are already in the file.
    std::map<std::string, size_t> savedCount_;
};

}  // namespace korvane::main
