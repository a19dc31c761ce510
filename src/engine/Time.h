#pragma once
// Frame time as the app reads it. The engine writes it once at the start of each frame.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // last frame, scaled and capped at maximumDeltaTime
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = 60;
    uint64_t frameCount = 0;
};

}  // namespace engine
