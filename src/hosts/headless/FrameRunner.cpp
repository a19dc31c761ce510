/*
 * Decides when a frame starts and how much time it passes, then hands it to the engine through
 * Tick. Real frames and paced frames share one slot schedule and one time stamp, so a runner can
 * switch between them without a burst or a jump in time. Virtual frames touch neither.
 */
#include "hosts/headless/FrameRunner.h"

#include <algorithm>

namespace hosts {
namespace {

WallClock::Duration Seconds(double seconds) {
    return std::chrono::duration_cast<WallClock::Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

FrameRunner::FrameRunner(engine::Engine& engine, ClockMode mode, engine::Vector2 screenSize, WallClock& clock)
    : engine_(engine), mode_(mode), screenSize_(screenSize), clock_(clock) {}

void FrameRunner::WaitForSlot(WallClock::Duration period) {
    WallClock::TimePoint now = clock_.Now();
    WallClock::TimePoint slot = paced_ ? lastSlot_ + period : now;
    // With a 20 ms period and the last slot at 100, a call at 130 keeps slot 120 and does not
    // sleep, so the rhythm holds; a call at 150 is past 140 and starts afresh from 150.
    if (slot + period < now) slot = now;
    if (slot > now) clock_.SleepUntil(slot);
    lastSlot_ = slot;
    paced_ = true;
}

WallClock::Duration FrameRunner::FramePeriod() const {
    // The clamp avoids a division by zero and keeps the period between 1 ms and 1 s.
    return Seconds(1.0 / std::clamp(engine_.time().targetFrameRate, 1, 1000));
}

WallClock::Duration FrameRunner::UntilNextFrame() {
    if (!paced_) return WallClock::Duration::zero();
    return std::max(WallClock::Duration::zero(), lastSlot_ + FramePeriod() - clock_.Now());
}

void FrameRunner::Frame(engine::FrameInput input) {
    if (mode_ == ClockMode::Virtual) {
        Tick(kVirtualFrame, std::move(input));
        return;
    }
    WaitForSlot(FramePeriod());
    WallClock::TimePoint now = clock_.Now();
    // The first frame has no predecessor; start-up time is not frame time.
    double elapsed = frames_ == 0 ? std::chrono::duration<double>(FramePeriod()).count()
                                  : std::chrono::duration<double>(now - lastRealFrame_).count();
    lastRealFrame_ = now;
    Tick(std::max(elapsed, 0.0), std::move(input));
}

void FrameRunner::PacedFrame(engine::FrameInput input) {
    WaitForSlot(Seconds(kVirtualFrame));
    // Without this, the next real frame after 60 paced ones would count that whole second again.
    lastRealFrame_ = clock_.Now();
    Tick(kVirtualFrame, std::move(input));
}

void FrameRunner::Tick(double seconds, engine::FrameInput input) {
    input.screenSize = screenSize_;
    engine_.Tick(seconds, std::move(input));
    ++frames_;
}

}  // namespace hosts
