#pragma once
// Critically damped smoothing of one value towards a goal: the closed-form step of a spring whose damping
// exactly cancels oscillation, so any frame time is stable and the value never passes the goal.

#include <limits>

namespace quil::animation {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// Moves `current` towards `target` over one step of `deltaTime` seconds and returns the new value.
// `velocity` carries the rate between calls; `smoothTime` is roughly the time to reach the goal;
// `maxSpeed` caps the rate. A step of zero (or negative) length changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed = kNoSpeedLimit, float deltaTime = 0);

}  // namespace quil::animation
