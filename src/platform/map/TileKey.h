#pragma once
// One tile of the slippy-map grid: zoom, column (x, west to east) and row (y, north to south).

#include <compare>
#include <cstdint>

namespace platform {

struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;
    friend auto operator<=>(const TileKey&, const TileKey&) = default;
};

}  // namespace platform
