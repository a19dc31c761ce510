#pragma once
// Pixels an image widget shows: decoded RGBA, shared by every sprite cut from it. A renderer caches its own
// copy per texture and refreshes it when `version` changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    uint64_t version = 0;
};

struct Sprite {
    std::shared_ptr<const Texture> texture;
    Rect region;  // in texture pixels, origin bottom-left; empty means the whole texture
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

}  // namespace engine::ui
