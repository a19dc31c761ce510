#include "ui/AutoRotate.h"

#include <cmath>

#include "engine/GameObject.h"
#include "ui/MotionClock.h"

namespace quil::animation {

void AutoRotate::Start() { StartRoutine(Rotating()); }

engine::Routine AutoRotate::Rotating() {
    co_await engine::NextFrame{};
    for (;;) {
        const engine::Time& clock = MotionClock();
        float step = clock.deltaTime * speed * static_cast<float>(clock.targetFrameRate);
        engine::RectTransform& t = transform();
        // Kept within one turn so that the angle keeps its precision however long the spinner runs.
        t.SetLocalRotationZ(std::fmod(t.localRotationZ() + step, 360.0f));
        // A wait shorter than any frame: in effect the next frame.
        co_await engine::WaitSeconds(0.001);
    }
}

}  // namespace quil::animation
