#pragma once
// Turns encoded tile bytes (PNG, JPEG) into a texture. Decoding belongs to the host, which owns an image
// library: it installs a decoder once at start-up. Without one the maps draw their grid.

#include <functional>
#include <memory>
#include <span>

#include "engine/Result.h"
#include "engine/ui/Texture.h"

namespace platform {

class TileDecoder {
public:
    using Decode =
        std::function<engine::Result<std::shared_ptr<engine::ui::Texture>>(std::span<const uint8_t>)>;

    static void Install(Decode decode);
    static bool Installed();
    // An error when no decoder is installed or the bytes are not an image.
    static engine::Result<std::shared_ptr<engine::ui::Texture>> Run(std::span<const uint8_t> bytes);
};

}  // namespace platform
