#pragma once
// Endless rotation of its object about the screen axis, for spinners. `speed` is degrees per frame at the
// application's target frame rate, scaled by the real frame time: speed 1 turns 60 degrees per second at
// the default 60; a negative speed turns clockwise. It begins one frame after it
// starts, stops for good when disabled or destroyed, and does not resume on re-activation.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace quil::animation {

class AutoRotate final : public engine::Component {
    ENGINE_COMPONENT(AutoRotate)
public:
    float speed = 0;

protected:
    void Start() override;

private:
    engine::Routine Rotating();
};

}  // namespace quil::animation
