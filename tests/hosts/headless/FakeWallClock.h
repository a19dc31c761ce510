#pragma once
// Real time for tests: sleeping moves the clock to the wake-up time at once, so paced frames cost nothing and
// the test can see how much real time a command would have taken.

#include "hosts/headless/WallClock.h"

namespace testing_support {

class FakeWallClock final : public hosts::WallClock {
public:
    TimePoint Now() override { return now; }
    void SleepUntil(TimePoint when) override {
        if (when > now) now = when;
    }
    double Seconds() const { return std::chrono::duration<double>(now - TimePoint{}).count(); }

    TimePoint now{};
};

}  // namespace testing_support
