/*
 * Checks in which frame a coroutine started on a component takes each step, and what ends it
 * early. Runner's routines append a word and the current frame number to its log, so an entry such
 * as "step1@1" states both what ran and when. StartRoutine runs a routine up to its first
 * suspension; Frames drives the rest. The handle it returns tells whether the routine is still
 * running and can be awaited by another one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/EngineFixture.h"

using namespace engine;

namespace {

class Runner : public Component {
    ENGINE_COMPONENT(Runner)
public:
    std::vector<std::string> log;

    // Logs count steps, one per frame, and then "done" a frame after the last step, because the
    // wait follows each log entry.
    Routine Steps(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("step" + std::to_string(i) + "@" + std::to_string(Engine::Get().time().frameCount));
            co_await NextFrame();
        }
        log.push_back("done@" + std::to_string(Engine::Get().time().frameCount));
    }
    Routine Sleep(double seconds, TimeSpace space) {
        co_await WaitSeconds(seconds, space);
        log.push_back("woke@" + std::to_string(Engine::Get().time().frameCount));
    }
    Routine Parent() {
        log.push_back("parent start");
        // Awaits the child directly without StartRoutine; its first step still runs at once, in
        // the same frame as the parent's start.
        co_await Steps(2);
        log.push_back("parent after child@" + std::to_string(Engine::Get().time().frameCount));
    }
    Routine WaitOn(RoutineHandle other) {
        co_await other;
        log.push_back("resumed@" + std::to_string(Engine::Get().time().frameCount));
    }
    Routine Immediate() {
        log.push_back("immediate");
        co_return;
    }
    Routine Spawner() {
        // The wait moves the StartRoutine call out of the test body and into the part of the frame
        // that steps routines.
        co_await NextFrame();
        StartRoutine(Steps(1));
    }
};

using Log_ = std::vector<std::string>;

class RoutineTest : public testing_support::EngineFixture {
protected:
    Runner& runner = GameObject::Create("R").AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepIsSynchronousThenOneStepPerFrame) {
    auto handle = runner.StartRoutine(runner.Steps(2));
    EXPECT_EQ(runner.log, (Log_{"step0@0"}));
    EXPECT_TRUE(handle.IsRunning());
    // One frame more than needed: the routine ends in frame 2 and the third must add nothing.
    Frames(3);
    EXPECT_EQ(runner.log, (Log_{"step0@0", "step1@1", "done@2"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndUnscaledDoesNot) {
    // Thirty frames make up 0.5 unscaled seconds here. At half speed scaled time needs sixty for
    // the same wait, so the second routine started wakes first.
    engine.time().timeScale = 0.5f;
    runner.StartRoutine(runner.Sleep(0.5, TimeSpace::Scaled));
    runner.StartRoutine(runner.Sleep(0.5, TimeSpace::Unscaled));
    Frames(30);
    EXPECT_EQ(runner.log, (Log_{"woke@30"}));
    Frames(30);
    EXPECT_EQ(runner.log, (Log_{"woke@30", "woke@60"}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsOneFrame) {
    runner.StartRoutine(runner.Sleep(0, TimeSpace::Scaled));
    EXPECT_TRUE(runner.log.empty());
    Frames();
    EXPECT_EQ(runner.log, (Log_{"woke@1"}));
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenTheChildEnds) {
    runner.StartRoutine(runner.Parent());
    EXPECT_EQ(runner.log, (Log_{"parent start", "step0@0"}));
    // The child's end and the parent's continuation both fall in frame 2; awaiting a child costs
    // no extra frame.
    Frames(2);
    EXPECT_EQ(runner.log, (Log_{"parent start", "step0@0", "step1@1", "done@2", "parent after child@2"}));
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineDoesNotSuspend) {
    auto done = runner.StartRoutine(runner.Immediate());
    EXPECT_FALSE(done.IsRunning());
    // The awaited routine is already over, so the waiter runs through inside StartRoutine and logs
    // frame 0.
    runner.StartRoutine(runner.WaitOn(done));
    EXPECT_EQ(runner.log, (Log_{"immediate", "resumed@0"}));
}

TEST_F(RoutineTest, StoppedRoutineNeverStepsAgainAndItsWaiterResumes) {
    auto& other = GameObject::Create("Other").AddComponent<Runner>();
    auto steps = other.StartRoutine(other.Steps(5));
    runner.StartRoutine(runner.WaitOn(steps));
    Frames();
    // Stops the routine at once, but the waiter is resumed by the next frame and not inside this
    // call, hence "resumed@2".
    other.gameObject().SetActive(false);
    EXPECT_FALSE(steps.IsRunning());
    Frames(3);
    EXPECT_EQ(other.log, (Log_{"step0@0", "step1@1"}));
    EXPECT_EQ(runner.log, (Log_{"resumed@2"}));
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    auto a = runner.StartRoutine(runner.Steps(5));
    runner.SetEnabled(false);
    EXPECT_FALSE(a.IsRunning());
    runner.SetEnabled(true);
    auto b = runner.StartRoutine(runner.Steps(5));
    // Unlike SetEnabled, this is deferred, so the second handle is checked only after a frame. The
    // handle can still be asked once its owner is gone.
    engine.Destroy(runner.gameObject());
    Frames();
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(RoutineTest, RoutineStartedInTheRoutinePhaseStepsOnceThatFrame) {
    runner.StartRoutine(runner.Spawner());
    // The new routine takes its first step inside StartRoutine in frame 1. It must not be stepped
    // again by the pass already under way, so "done" comes in frame 2.
    Frames();
    EXPECT_EQ(runner.log, (Log_{"step0@1"}));
    Frames();
    EXPECT_EQ(runner.log, (Log_{"step0@1", "done@2"}));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveComponent) {
    runner.gameObject().SetActive(false);
    // Not even the first step runs: calling Steps only creates the routine, and a start refused on
    // an inactive object leaves its body untouched.
    auto handle = runner.StartRoutine(runner.Steps(1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(runner.log.empty());
}

}  // namespace
