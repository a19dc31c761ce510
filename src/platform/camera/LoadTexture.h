#pragma once
// Decodes an encoded image (PNG, JPEG) into an interface texture, RGBA with the top row first.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/Result.h"
#include "engine/ui/Texture.h"

namespace platform {

// Damaged, empty or unsupported bytes give an error naming the reason.
engine::Result<std::shared_ptr<engine::ui::Texture>> LoadTexture(std::span<const uint8_t> bytes);

}  // namespace platform
