#pragma once
// Where a map's tile images come from. Fetch is asked once per frame for a tile the map needs and has not
// got; it answers at once, never waiting: the encoded bytes, "not yet" (a download in flight) or "none".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/map/TileKey.h"

namespace platform {

struct TileFetch {
    enum class State { Ready, Pending, Missing };
    State state = State::Missing;
    std::vector<uint8_t> bytes;  // PNG or JPEG when Ready
};

class TileSource {
public:
    virtual ~TileSource() = default;
    virtual TileFetch Fetch(TileKey key) = 0;
    // For logs: the directory, the file or the URL template.
    virtual std::string Describe() const = 0;
};

}  // namespace platform
