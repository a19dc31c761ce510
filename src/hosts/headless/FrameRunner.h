#pragma once
// Runs engine frames for the headless host in its clock mode, with the screen size of the settings. Every
// frame the automation causes goes through here, so pacing and frame counting live in one place.

#include <cstdint>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "hosts/headless/ClockMode.h"
#include "hosts/headless/WallClock.h"

namespace hosts {

class FrameRunner {
public:
    static constexpr double kVirtualFrame = 1.0 / 60.0;

    FrameRunner(engine::Engine& engine, ClockMode mode, engine::Vector2 screenSize, WallClock& clock);

    // One frame as the clock mode runs it: Real waits for the frame's slot at the target frame rate and
    // passes the real time since the last frame; Virtual passes 1/60 s at once.
    void Frame(engine::FrameInput input = {});
    // One frame of 1/60 s, started no earlier than 1/60 s of real time after the previous paced frame, in
    // either mode: what `wait` runs so that a real server has real time to answer.
    void PacedFrame(engine::FrameInput input = {});

    // Real time left before the next frame of the real clock is due (zero when it is due now).
    WallClock::Duration UntilNextFrame();

    engine::Engine& engine() { return engine_; }
    ClockMode mode() const { return mode_; }
    WallClock& clock() { return clock_; }
    engine::Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(engine::Vector2 size) { screenSize_ = size; }
    // Frames run since the host started.
    uint64_t frames() const { return frames_; }

private:
    // Sleeps until `period` after the previous slot; after a long pause it starts again from now rather than
    // running a burst of frames to catch up.
    void WaitForSlot(WallClock::Duration period);
    WallClock::Duration FramePeriod() const;
    void Tick(double seconds, engine::FrameInput input);

    engine::Engine& engine_;
    ClockMode mode_;
    engine::Vector2 screenSize_;
    WallClock& clock_;
    WallClock::TimePoint lastSlot_;
    WallClock::TimePoint lastRealFrame_;
    bool paced_ = false;
    uint64_t frames_ = 0;
};

}  // namespace hosts
