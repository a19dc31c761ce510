#pragma once
// The four levels of an address region, from the province down to the village, with the file each keeps
// its entries in.

#include <string>
#include <vector>

#include "net/Server.h"
#include "sales/records/RegionRecords.h"

namespace korvane::main {

enum class RegionLevel { Province = 0, City = 1, Subdistrict = 2, Village = 3 };

inline const char* RegionFileName(RegionLevel level) {
    switch (level) {
        case RegionLevel::Province:
            return "provinsi.csv";
        case RegionLevel::City:
            return "kota.csv";
        case RegionLevel::Subdistrict:
            return "kecamatan.csv";
        case RegionLevel::Village:
            return "kelurahan.csv";
    }
    return "";
}

// The level's list from the regional-data service; `parentId` is ignored at the province level.
inline Server::Handle RequestRegions(RegionLevel level, const std::string& parentId, TextCallback callback,
                                     engine::GameObject* callerObject) {
    switch (level) {
        case RegionLevel::Province:
            return Server::GetProvinces(std::move(callback), callerObject);
        case RegionLevel::City:
            return Server::GetCities(parentId, std::move(callback), callerObject);
        case RegionLevel::Subdistrict:
            return Server::GetSubdistrict(parentId, std::move(callback), callerObject);
        case RegionLevel::Village:
            return Server::GetUrbanVillage(parentId, std::move(callback), callerObject);
    }
    return {};
}

}  // namespace korvane::main
