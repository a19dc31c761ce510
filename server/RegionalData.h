#pragma once
// The Indonesian administrative areas in four levels (province, regency or city, district, village), read
// from the data set's CSV files into memory. Codes are hierarchical: a regency's code begins with its
// province's, and so on down, so a row whose code does not begin with its parent's, or whose parent is
// unknown, is skipped as damaged rather than served under the wrong parent.

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace backend {

enum class RegionLevel { Province, Regency, District, Village };

struct RegionalEntry {
    std::string id;
    std::string name;
};

class RegionalData {
public:
    // Reads provinces.csv, regencies.csv, districts.csv and villages.csv from `directory`.
    static engine::Result<RegionalData> Load(const std::string& directory);

    // The entries of `level` under `parent`, in code order; the parent is ignored for provinces. An
    // unknown parent has no entries.
    const std::vector<RegionalEntry>& Children(RegionLevel level, std::string_view parent) const;
    size_t Count(RegionLevel level) const { return counts_[Index(level)]; }
    size_t skippedRows() const { return skipped_; }
    // "38 provinces, 514 regencies, ..." for the start-up log.
    std::string Summary() const;

private:
    static size_t Index(RegionLevel level) { return static_cast<size_t>(level); }
    engine::Result<void> LoadLevel(const std::string& directory, RegionLevel level);
    bool Known(RegionLevel level, const std::string& id) const;

    // Per level: parent code -> children in code order (provinces all under "").
    std::array<std::map<std::string, std::vector<RegionalEntry>, std::less<>>, 4> byParent_;
    std::array<std::set<std::string, std::less<>>, 4> ids_;  // every code, to find repeats and parents
    std::array<size_t, 4> counts_{};
    size_t skipped_ = 0;
};

}  // namespace backend
