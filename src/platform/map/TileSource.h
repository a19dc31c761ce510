#pragma once
// Where a map's tile images come from. Fetch is asked once per frame for a tile the map needs and has not
// got; it answers at once, never waiting: the encoded bytes, "not yet" (a download in flight), "none" (the
// source has no such tile) or "not now" (the source cannot reach its server; asked again later).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/map/TileKey.h"

namespace platform {

struct TileFetch {
    enum class State { Ready, Pending, Missing, Unavailable };
    State state = State::Missing;
    std::vector<uint8_t> bytes;  // PNG or JPEG when Ready
};

class TileSource {
public:
    virtual ~TileSource() = default;
    virtual TileFetch Fetch(TileKey key) = 0;
    // Called at the start of each of the map's rebuilds: finishes the work that completed in the background.
    virtual void Poll() {}
    // Whether work is under way, which the map rebuilds for until it is done.
    virtual bool busy() const { return false; }
    // The bytes Fetch last gave for `key` are not an image. True when the source dropped a damaged copy of
    // its own and a fresh one can be asked for at once; false when asking again would give the same bytes.
    virtual bool Reject(TileKey) { return false; }
    // Whether the source's last try to reach its server failed; its Unavailable answers come from that, and
    // once it is back they are worth asking again.
    virtual bool offline() const { return false; }
    // The line of credit the map must show under this source's tiles; empty when none is owed.
    virtual std::string attribution() const { return {}; }
    // For logs: the directory, the file or the URL template.
    virtual std::string Describe() const = 0;
};

}  // namespace platform
