#pragma once
// A restless jitter around where its object stood when it started: every moveDelay seconds it picks a new
// goal within shakeIntensity of that place (and a tilt within shakeIntensity x 50 degrees), and every frame
// eases the offset and the tilt towards the goal. The rotation it writes is absolute. Disabling pauses it
// where it is; enabling carries on from the same offsets and the same start.

#include <cstdint>
#include <random>

#include "engine/Component.h"
#include "engine/Math.h"

namespace quil::animation {

class ShakeAroundAnimation final : public engine::Component {
    ENGINE_COMPONENT(ShakeAroundAnimation)
public:
    float shakeIntensity = 0.05f;
    float shakeSpeed = 1;
    float moveDelay = 0.1f;  // seconds between two goals
    engine::Vector3 initialPosition;
    engine::Vector3 currentPositionOffset;
    engine::Vector3 targetPositionOffset;
    // Rotations about the screen axis, in degrees: the only axis a canvas object turns about.
    float currentRotationOffset = 0;
    float targetRotationOffset = 0;
    float moveTimer = 0;

    // Makes the goals repeatable; otherwise each component seeds itself when it starts, so that copies of
    // one template do not all jitter alike.
    void Seed(uint32_t seed) {
        random_.seed(seed);
        seeded_ = true;
    }

protected:
    void Start() override;
    void Update() override;

private:
    float Draw();

    std::minstd_rand random_;
    bool seeded_ = false;
};

}  // namespace quil::animation
