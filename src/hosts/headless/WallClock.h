#pragma once
// Real time as the headless host paces frames against it. Tests swap in a clock whose sleeps return at once
// and only move its own time, so paced commands run instantly and stay deterministic.

#include <chrono>

namespace hosts {

class WallClock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~WallClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepUntil(TimePoint when) = 0;
};

class SteadyWallClock final : public WallClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepUntil(TimePoint when) override;
};

}  // namespace hosts
