#pragma once
// Clips everything below its object to the object's rectangle, for drawing and for taps.

#include "engine/Component.h"

namespace engine::ui {

class RectMask2D final : public Component {
    ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine::ui
