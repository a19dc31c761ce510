/*
 * Loads four CSV levels into maps from parent code to children and answers lookups from them.
 * Levels load from the top down, because each row's parent is looked up among the codes already
 * accepted one level above. Damaged rows are counted and left out, while an unreadable file or an
 * incomplete header stops the load.
 */
#include "RegionalData.h"

#include <algorithm>

#include "CsvTable.h"

namespace backend {

namespace {

struct LevelFile {
    const char* file;
    const char* parentColumn;  // nullptr for provinces
    const char* plural;
};

// Indexed by RegionLevel, so the order must match the enum.
constexpr std::array<LevelFile, 4> kLevels{{
    {"provinces.csv", nullptr, "provinces"},
    {"regencies.csv", "province_code", "regencies"},
    {"districts.csv", "regency_code", "districts"},
    {"villages.csv", "district_code", "villages"},
}};

// Children returns a reference, so the empty result needs an object that outlives the call.
const std::vector<RegionalEntry> kNone;

}  // namespace

engine::Result<RegionalData> RegionalData::Load(const std::string& directory) {
    RegionalData data;
    for (RegionLevel level :
         {RegionLevel::Province, RegionLevel::Regency, RegionLevel::District, RegionLevel::Village}) {
        if (auto loaded = data.LoadLevel(directory, level); !loaded) return engine::Error{loaded.error()};
    }
    if (data.Count(RegionLevel::Province) == 0) return engine::Error{directory + " has no provinces"};
    return data;
}

bool RegionalData::Known(RegionLevel level, const std::string& id) const {
    return ids_[Index(level)].contains(id);
}

engine::Result<void> RegionalData::LoadLevel(const std::string& directory, RegionLevel level) {
    const LevelFile& spec = kLevels[Index(level)];
    auto table = CsvTable::Read(directory + "/" + spec.file);
    if (!table) return engine::Error{table.error()};
    int code = table.value().Column("code");
    int name = table.value().Column("name");
    // -2 marks a level without a parent column, distinct from the -1 of a column that was not
    // found.
    int parent = spec.parentColumn ? table.value().Column(spec.parentColumn) : -2;
    if (code < 0 || name < 0 || parent == -1)
        return engine::Error{directory + "/" + spec.file + ": the header lacks code, name or " +
                             (spec.parentColumn ? spec.parentColumn : "name")};
    auto& children = byParent_[Index(level)];
    auto& ids = ids_[Index(level)];
    size_t width = table.value().header().size();
    for (const auto& row : table.value().rows()) {
        // The width is compared before any indexing, as a short row would be read out of bounds.
        std::string parentId = parent >= 0 && row.size() == width ? row[static_cast<size_t>(parent)] : "";
        bool good = row.size() == width && !row[static_cast<size_t>(code)].empty() &&
                    !row[static_cast<size_t>(name)].empty();
        // Code "1101" fits under parent "11", but not under "12", nor may it equal its parent. A
        // skipped parent is absent from the known codes, so its descendants are skipped too.
        if (good && level != RegionLevel::Province)
            good = row[static_cast<size_t>(code)].starts_with(parentId) &&
                   row[static_cast<size_t>(code)].size() > parentId.size() &&
                   Known(static_cast<RegionLevel>(Index(level) - 1), parentId);
        // Runs last, so only rows that passed the other checks claim a code; of repeats, the first
        // stays.
        if (good) good = ids.insert(row[static_cast<size_t>(code)]).second;  // a repeated code
        if (!good) {
            ++skipped_;
            continue;
        }
        children[parentId].push_back({row[static_cast<size_t>(code)], row[static_cast<size_t>(name)]});
        ++counts_[Index(level)];
    }
    // Codes sort as text, so "10" comes before "9".
    for (auto& [key, list] : children)
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return {};
}

const std::vector<RegionalEntry>& RegionalData::Children(RegionLevel level, std::string_view parent) const {
    const auto& children = byParent_[Index(level)];
    auto found = children.find(level == RegionLevel::Province ? std::string_view() : parent);
    return found == children.end() ? kNone : found->second;
}

std::string RegionalData::Summary() const {
    std::string text;
    for (size_t i = 0; i < kLevels.size(); ++i)
        text += (i ? ", " : "") + std::to_string(counts_[i]) + " " + kLevels[i].plural;
    if (skipped_) text += " (" + std::to_string(skipped_) + " damaged rows skipped)";
    return text;
}

}  // namespace backend
