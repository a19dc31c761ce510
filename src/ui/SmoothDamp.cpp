#include "ui/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace quil::animation {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2 / smoothTime;
    const float decay = std::exp(-omega * deltaTime);

    float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    float change = std::clamp(current - target, -maxChange, maxChange);
    float goal = current - change;
    // The exact solution of x'' = -2 omega x' - omega^2 x over deltaTime, from `change` and `velocity`.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;

    // A velocity carried in from earlier steps can still point past the goal: stop on it instead.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace quil::animation
