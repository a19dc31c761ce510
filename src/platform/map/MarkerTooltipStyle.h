#pragma once
// How marker labels look; the map asks its listeners to adjust it before it lays the labels out.

#include "engine/Math.h"

namespace platform {

struct MarkerTooltipStyle {
    int fontSize = 28;  // screen pixels
    engine::Color textColor = engine::Color::FromBytes(21, 21, 21);
    engine::Color background{1, 1, 1, 0.92f};
};

}  // namespace platform
