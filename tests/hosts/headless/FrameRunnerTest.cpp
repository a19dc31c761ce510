/*
 * Runs FrameRunner in both clock modes and checks how far apart its frames fall and what delta the
 * engine receives. The runner gets a fake clock whose sleep jumps straight to the wake-up time, so
 * waiting shows up as a change in clock.Seconds(), while game time is read from engine.time().
 */
#include <gtest/gtest.h>

#include "fixtures/EngineFixture.h"
#include "fixtures/FakeWallClock.h"
#include "hosts/headless/FrameRunner.h"

namespace {

using hosts::ClockMode;
using hosts::FrameRunner;
using std::chrono::milliseconds;

class FrameRunnerTest : public testing_support::EngineFixture {
protected:
    double Delta() const { return const_cast<engine::Engine&>(engine).time().unscaledDeltaTime; }
    testing_support::FakeWallClock clock;
};

TEST_F(FrameRunnerTest, VirtualFramesAreSixtiethsWithoutWaiting) {
    FrameRunner runner(engine, ClockMode::Virtual, {540, 1200}, clock);
    for (int i = 0; i < 120; ++i) runner.Frame();
    EXPECT_EQ(clock.Seconds(), 0);
    EXPECT_NEAR(engine.time().unscaledTime, 2.0, 1e-4);
    EXPECT_EQ(runner.frames(), 120u);
    EXPECT_EQ(engine.application().screenWidth(), 540);
    EXPECT_EQ(engine.application().screenHeight(), 1200);
}

TEST_F(FrameRunnerTest, RealFramesFollowTheTargetRateAndPassElapsedTime) {
    FrameRunner runner(engine, ClockMode::Real, {540, 1200}, clock);
    runner.Frame();
    EXPECT_NEAR(Delta(), 1 / 60.0, 1e-6);
    // The first real frame has no earlier one to measure from, so it runs without sleeping and
    // gets the nominal 1/60 s.
    EXPECT_EQ(clock.Seconds(), 0);
    runner.Frame();
    EXPECT_NEAR(clock.Seconds(), 1 / 60.0, 1e-6);
    EXPECT_NEAR(Delta(), 1 / 60.0, 1e-6);

    // A slow command: the next frame runs at once and is as long as the real time that passed ...
    clock.now += milliseconds(500);
    double before = clock.Seconds();
    runner.Frame();
    EXPECT_EQ(clock.Seconds(), before);
    EXPECT_NEAR(Delta(), 0.5, 1e-6);
    // ... and the frames after it keep their spacing instead of catching up in a burst.
    runner.Frame();
    EXPECT_NEAR(clock.Seconds() - before, 1 / 60.0, 1e-6);

    // The rate is changed between frames, and the very next gap already has the new length.
    engine.time().targetFrameRate = 30;
    before = clock.Seconds();
    runner.Frame();
    EXPECT_NEAR(clock.Seconds() - before, 1 / 30.0, 1e-6);
    EXPECT_GT(runner.UntilNextFrame().count(), 0);
}

TEST_F(FrameRunnerTest, PacedFramesRunOneSixtiethPerSixtiethInEitherMode) {
    for (ClockMode mode : {ClockMode::Virtual, ClockMode::Real}) {
        // The clock and the engine carry over from one mode to the next, so the checks compare
        // against start values.
        FrameRunner runner(engine, mode, {540, 1200}, clock);
        double startClock = clock.Seconds();
        double startTime = engine.time().unscaledTime;
        for (int i = 0; i < 61; ++i) runner.PacedFrame();
        // The first frame runs at once, so 61 frames have 60 gaps: the clock moves 60/60 = 1 s
        // while engine time moves 61/60 s.
        EXPECT_NEAR(clock.Seconds() - startClock, 1.0, 1e-4);
        EXPECT_NEAR(engine.time().unscaledTime - startTime, 61 / 60.0, 1e-4);
    }
}

}  // namespace
