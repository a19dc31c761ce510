/*
 * Update adds up frame time, draws a new random goal when moveDelay is reached, and moves the
 * current offset and tilt a share of the way to it before writing both to the transform.
 */
#include "ui/ShakeAroundAnimation.h"

#include <cmath>

#include "engine/GameObject.h"
#include "ui/MotionClock.h"

namespace quil::animation {
namespace {

constexpr float kTiltDegreesPerIntensity = 50;

// The shorter way round from `from` to `to`, as a rotation interpolation takes it.
float LerpAngle(float from, float to, float t) {
    // std::remainder gives a difference from -180 to 180: from 350 to 10 it turns -340 into 20, so
    // the tilt goes on to 370 rather than back through 180.
    float delta = std::remainder(to - from, 360.0f);
    return from + delta * t;
}

}  // namespace

void ShakeAroundAnimation::Start() {
    if (!seeded_) random_.seed(std::random_device{}());
    initialPosition = transform().position();
    currentPositionOffset = targetPositionOffset = {};
    currentRotationOffset = targetRotationOffset = 0;
}

float ShakeAroundAnimation::Draw() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_); }

void ShakeAroundAnimation::Update() {
    const float dt = MotionClock().deltaTime;
    moveTimer += dt;
    if (moveTimer >= moveDelay) {
        // Drawn in this order: x, y, z, then the tilt.
        float x = Draw(), y = Draw(), z = Draw();
        targetPositionOffset = engine::Vector3{x, y, z} * shakeIntensity;
        targetRotationOffset = Draw() * shakeIntensity * kTiltDegreesPerIntensity;
        moveTimer = 0;
    }
    // A frame of 0.02 s at shakeSpeed 1 covers 2% of what is left; the clamp keeps a long frame
    // from passing the goal.
    const float share = engine::Clamp01(dt * shakeSpeed);
    currentPositionOffset = currentPositionOffset + (targetPositionOffset - currentPositionOffset) * share;
    currentRotationOffset = LerpAngle(currentRotationOffset, targetRotationOffset, share);
    engine::RectTransform& t = transform();
    t.SetPosition(initialPosition + currentPositionOffset);
    t.SetLocalRotationZ(currentRotationOffset);
}

}  // namespace quil::animation
