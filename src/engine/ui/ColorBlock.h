#pragma once
// The colours a Selectable tints its target graphic with, by state.

#include "engine/Math.h"

namespace engine::ui {

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace engine::ui
