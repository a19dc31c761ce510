// The self-running motion components, frame by frame on 1/60 s ticks, and the smoothing they use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fixtures/UiFixture.h"
#include "ui/AutoRotate.h"
#include "ui/BounceAnimation.h"
#include "ui/SequenceAnimation.h"
#include "ui/ShakeAroundAnimation.h"
#include "ui/SlowDownMoveAnimation.h"
#include "ui/SmoothDamp.h"

using engine::GameObject;
using engine::Vector3;
using namespace quil::animation;

namespace {

class MotionTest : public ui_test::UiFixture {
protected:
    GameObject& At(const char* name, float x, float y, GameObject* parent = nullptr) {
        return Box(name, {x, y, 40, 40}, parent);
    }
    static Vector3 Position(const GameObject& o) { return o.transform().position(); }
    static float Angle(const GameObject& o) { return o.transform().localRotationZ(); }
    // The difference of two angles, folded into [-180, 180).
    static float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }
};

// ---- SmoothDamp ----

TEST(SmoothDampTest, TwoHalfStepsEqualOneWholeStep) {
    // The exact solution composes: how the frame time is split does not change where the value goes.
    for (float dt : {1 / 60.0f, 0.1f, 0.5f}) {
        // SmoothDamp reads the velocity and writes it back, so each run needs its own variable.
        // Starting at 3 instead of 0 makes the result depend on the velocity being carried over
        // the split.
        float v1 = 3, v2 = 3;
        float whole = SmoothDamp(10, 2, v1, 0.3f, kNoSpeedLimit, dt);
        float half = SmoothDamp(10, 2, v2, 0.3f, kNoSpeedLimit, dt / 2);
        half = SmoothDamp(half, 2, v2, 0.3f, kNoSpeedLimit, dt / 2);
        EXPECT_NEAR(whole, half, 1e-4f) << dt;
        EXPECT_NEAR(v1, v2, 1e-3f) << dt;
    }
}

TEST(SmoothDampTest, ApproachesWithoutPassingEvenWithLongFramesOrAPushPastTheGoal) {
    struct Case {
        float dt, velocity;
    };
    // Steps of 1 s and 10 s are longer than the 0.3 s smoothing time. In the last case 200 units
    // per second are 3.3 units a frame, enough to reach 10 in three frames and run past it if
    // nothing held the value back.
    for (Case c : {Case{1 / 60.0f, 0}, Case{1.0f, 0}, Case{10.0f, 0}, Case{1 / 60.0f, 200}}) {
        float value = 0, velocity = c.velocity;
        for (int i = 0; i < 600; ++i) {
            float next = SmoothDamp(value, 10, velocity, 0.3f, kNoSpeedLimit, c.dt);
            ASSERT_TRUE(std::isfinite(next));
            ASSERT_LE(next, 10.0f) << "dt " << c.dt << " step " << i;
            ASSERT_GE(next, value) << "dt " << c.dt << " step " << i;
            value = next;
        }
        EXPECT_NEAR(value, 10, 1e-3f) << c.dt;
    }
}

TEST(SmoothDampTest, MaxSpeedCapsTheRateAndAZeroStepChangesNothing) {
    float value = 0, velocity = 0;
    // 600 steps are 10 s, so a speed capped at 2 covers 20 units at the most, and the start from
    // rest costs some of that.
    for (int i = 0; i < 600; ++i) value = SmoothDamp(value, 1000, velocity, 0.3f, 2, 1 / 60.0f);
    EXPECT_LE(velocity, 2);
    EXPECT_GT(velocity, 1.8f);
    EXPECT_LT(value, 20);
    // The velocity left by the loop isn't zero and the goal differs from the value, so a step
    // would show. The exact comparison also fails on NaN, which a division by the zero step could
    // give.
    EXPECT_EQ(SmoothDamp(5, 1, velocity, 0.3f, kNoSpeedLimit, 0), 5);
}

// ---- AutoRotate ----

TEST_F(MotionTest, AutoRotateTurnsFromTheSecondFrameByFrameTimeSpeedAndFrameRate) {
    struct Case {
        float speed, timeScale;
        int frameRate;
        // Degrees per tick: speed x target frame rate x scaled frame time. For the last case 2 x
        // 30 x 1/60 = 1, the same as speed 1 at 60.
        float perFrame;
    };
    for (Case c : {Case{1, 1, 60, 1}, Case{-6, 1, 60, -6}, Case{1, 0.5f, 60, 0.5f}, Case{2, 1, 30, 1}}) {
        engine.time().timeScale = c.timeScale;
        engine.time().targetFrameRate = c.frameRate;
        GameObject& spinner = At("Spinner", 100, 100);
        spinner.AddComponent<AutoRotate>().speed = c.speed;
        Frames();  // starts, and waits a frame
        EXPECT_EQ(Angle(spinner), 0) << c.speed;
        for (int frame = 1; frame <= 10; ++frame) {
            float before = Angle(spinner);
            Frames();
            ASSERT_NEAR(Turned(before, Angle(spinner)), c.perFrame, 1e-3f) << c.speed << " frame " << frame;
        }
        engine.DestroyImmediate(spinner);
    }
}

TEST_F(MotionTest, AutoRotateStaysWithinOneTurnAndStopsForGoodWhenDisabled) {
    GameObject& spinner = At("Spinner", 100, 100);
    auto& rotate = spinner.AddComponent<AutoRotate>();
    rotate.speed = 6;
    Frames(101);  // 100 turning frames: 600 degrees
    EXPECT_LT(std::abs(Angle(spinner)), 360.0f);
    // 600 degrees less one full turn is 240, which folds to -120. Comparing the folded value
    // accepts a stored angle of either 240 or -120.
    EXPECT_NEAR(Turned(0, Angle(spinner)), 240 - 360, 1e-2f);

    float stopped = Angle(spinner);
    rotate.SetEnabled(false);
    Frames(5);
    // Enabling again tells a stop for good from a pause: a paused rotation would add 30 degrees in
    // the next five frames.
    rotate.SetEnabled(true);
    Frames(5);
    EXPECT_EQ(Angle(spinner), stopped);
}

// ---- BounceAnimation ----

class BounceTest : public MotionTest {
protected:
    BounceTest() {
        for (int i = 0; i < 3; ++i) {
            children.push_back(&At("Dot", 100.0f + 60 * i, 500, &row));
            starts.push_back(Position(*children.back()));
        }
    }
    // The child off the ground now, or -1; fails when more than one is.
    int Airborne() {
        int up = -1;
        for (int i = 0; i < 3; ++i) {
            Vector3 p = Position(*children[i]);
            EXPECT_FLOAT_EQ(p.x, starts[i].x);
            // The threshold keeps rounding from counting as flight. A child whose hop has just
            // written the ground height still counts as landed, so a take-off is seen one frame
            // after its hop begins.
            if (p.y > starts[i].y + 1e-3f) {
                EXPECT_EQ(up, -1) << "two children in the air";
                up = i;
            } else {
                EXPECT_NEAR(p.y, starts[i].y, 1e-3f) << "child " << i << " below its start";
            }
        }
        return up;
    }

    GameObject& row = At("Row", 0, 400);
    std::vector<GameObject*> children;
    std::vector<Vector3> starts;
};

TEST_F(BounceTest, ChildrenHopInTurnEachHalfASineWaveAndLandWhereTheyBegan) {
    row.AddComponent<BounceAnimation>();
    std::vector<std::pair<int, int>> takeOffs;  // (frame, child)
    float peak = 0;
    int previous = -1;
    for (int frame = 1; frame <= 70; ++frame) {
        Frames();
        int up = Airborne();
        if (up >= 0 && up != previous) takeOffs.emplace_back(frame, up);
        if (up >= 0) peak = std::max(peak, Position(*children[up]).y - starts[up].y);
        previous = up;
    }
    // A hop is 15 frames (0.25 s) whose first writes the ground; the next starts the frame after landing.
    std::vector<std::pair<int, int>> expected = {{2, 0}, {18, 1}, {34, 2}, {50, 0}, {66, 1}};
    EXPECT_EQ(takeOffs, expected);
    // With 15 steps to a hop no frame falls on the very top: steps 7 and 8 give 20 x sin(84
    // degrees), about 19.89, just over the 19.8 asked for here.
    EXPECT_GT(peak, 0.99f * 20);
    EXPECT_LE(peak, 20.0f);
}

TEST_F(BounceTest, DisablingLandsTheHoppingChildAndEnablingCarriesOnWithTheNext) {
    auto& bounce = row.AddComponent<BounceAnimation>();
    Frames(6);
    ASSERT_EQ(Airborne(), 0);
    bounce.SetEnabled(false);
    // No frame runs between the two calls, so the landing has to happen inside SetEnabled.
    EXPECT_EQ(Airborne(), -1);
    Frames(10);
    EXPECT_EQ(Airborne(), -1);
    bounce.SetEnabled(true);
    // The first of these frames writes child 1 at ground height and the second lifts it; the
    // cut-off hop of child 0 is not finished.
    Frames(2);
    EXPECT_EQ(Airborne(), 1);
}

TEST_F(MotionTest, BounceWithoutChildrenDoesNothing) {
    GameObject& empty = At("Empty", 0, 0);
    auto& bounce = empty.AddComponent<BounceAnimation>();
    Frames(30);
    EXPECT_TRUE(bounce.gameObjects.empty());
    EXPECT_EQ(Position(empty), (Vector3{0, 0, 0}));
}

// ---- ShakeAroundAnimation ----

TEST_F(MotionTest, ShakeWandersOnlyWithinItsIntensityAroundItsStart) {
    GameObject& logo = At("Logo", 300, 700);
    const Vector3 start = Position(logo);
    auto& shake = logo.AddComponent<ShakeAroundAnimation>();
    shake.Seed(7);
    shake.shakeIntensity = 0.5f;  // +-0.5 units and +-25 degrees
    shake.shakeSpeed = 20;
    float widest = 0, steepest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Frames();
        Vector3 offset = Position(logo) - start;
        for (float axis : {offset.x, offset.y}) {
            // The limit holds for each axis by itself, not for the length of the offset. Near 700
            // neighbouring floats are about 6e-5 apart, so taking the start off can push the
            // result slightly past 0.5.
            ASSERT_LE(std::abs(axis), 0.5f + 1e-4f) << frame;
            widest = std::max(widest, std::abs(axis));
        }
        ASSERT_LE(std::abs(Angle(logo)), 25 + 1e-3f) << frame;
        steepest = std::max(steepest, std::abs(Angle(logo)));
    }
    EXPECT_EQ(shake.initialPosition, start);
    // A logo that never moved would pass the checks in the loop; these two ask it to use more than
    // half of its range.
    EXPECT_GT(widest, 0.3f);
    EXPECT_GT(steepest, 15);
}

TEST_F(MotionTest, ShakeResumesFromItsOffsetsAndItsFirstStartAfterBeingDisabled) {
    GameObject& logo = At("Logo", 300, 700);
    const Vector3 start = Position(logo);
    auto& shake = logo.AddComponent<ShakeAroundAnimation>();
    shake.Seed(3);
    shake.shakeIntensity = 0.5f;
    Frames(30);
    const Vector3 offset = shake.currentPositionOffset;
    const float tilt = shake.currentRotationOffset;

    shake.SetEnabled(false);
    logo.transform().SetPosition({900, 100, 0});  // moved away while paused
    Frames(10);
    EXPECT_EQ(shake.currentPositionOffset, offset);
    shake.SetEnabled(true);
    Frames();
    EXPECT_EQ(shake.initialPosition, start);
    // One frame eases by at most dt x speed of the way to a goal within the intensity.
    EXPECT_NEAR(Position(logo).x, start.x + offset.x, 0.05f);
    EXPECT_NEAR(Position(logo).y, start.y + offset.y, 0.05f);
    EXPECT_NEAR(Angle(logo), tilt, 1.0f);
}

// ---- SlowDownMoveAnimation ----

class SlideTest : public MotionTest {
protected:
    SlideTest() {
        // The slide starts by itself in the first frames, so the marker and the callback have to
        // be set before them.
        slide.targetPosition = &marker;
        slide.onAnimationDone = [this] { ++done; };
    }
    // Runs until it stops (at most `frames`), checking each frame that it neither passes the marker nor
    // turns back; returns the per-frame steps.
    std::vector<float> RunToArrival(int frames = 3000) {
        std::vector<float> steps;
        // Read after the call that began the trip. The checks need the marker to stand where the
        // trip ends: with the marker at 200, a move from 200 back to 100 would count as turning
        // back.
        const float goal = Position(marker).x;
        // isMoving is still false while the component starts and waits out its delay, so the loop
        // also goes on until a first step is recorded.
        for (int i = 0; i < frames && (slide.isMoving || steps.empty()); ++i) {
            float before = Position(mover).x;
            Frames();
            float after = Position(mover).x;
            float step = (goal - before) >= 0 ? after - before : before - after;
            EXPECT_GE(step, 0) << "turned back at frame " << i;
            // Both factors carry the side the mover is on, so the product is negative only after a
            // crossing. From 199.9 to 200.1 with the goal at 200 it is -0.01, and landing exactly
            // gives 0.
            EXPECT_GE((goal - after) * (goal - before), 0) << "passed the marker at frame " << i;
            // Standing frames are left out, so steps[0] is the first real step and the indexes in
            // the tests count moving frames.
            if (step > 0) steps.push_back(step);
        }
        return steps;
    }

    GameObject& mover = At("Mover", 100, 300);
    GameObject& marker = At("Marker", 200, 300);
    SlowDownMoveAnimation& slide = mover.AddComponent<SlowDownMoveAnimation>();
    int done = 0;
};

TEST_F(SlideTest, CoversFourFifthsAtFullSpeedThenSlowsDownAndLandsExactlyOnce) {
    Frames(2);  // starts, then the zero delay ends: the first step is in the third frame
    EXPECT_EQ(Position(mover).x, 100);
    std::vector<float> steps = RunToArrival();
    EXPECT_FALSE(slide.isMoving);
    EXPECT_EQ(Position(mover), Position(marker));
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(slide.startDistance, 100);

    // 80 units at 5 per second are 960 frames of 5/60.
    ASSERT_GT(steps.size(), 960u);
    for (size_t i = 0; i < 960; ++i) ASSERT_NEAR(steps[i], 5 / 60.0f, 1e-4f) << i;
    // Step 960 may fall on either side of the change of speed and only serves as the first value
    // to compare with. The last step is left out because it is cut to the distance that remains
    // and can be shorter than the minimum speed gives.
    for (size_t i = 961; i + 1 < steps.size(); ++i) {
        ASSERT_LE(steps[i], steps[i - 1] + 1e-6f) << "sped up at " << i;
        ASSERT_GE(steps[i], 1 / 60.0f - 1e-5f) << "below the minimum speed at " << i;
    }
    EXPECT_LT(slide.currentSpeed, 2.5f);
    Frames(10);
    EXPECT_EQ(Position(mover), Position(marker));
    EXPECT_EQ(done, 1);
}

TEST_F(SlideTest, PlayOnTheMarkerArrivesInTheFirstFrame) {
    slide.autoStart = false;
    // The distance to cover is now 0, so a speed worked out from the share still to go would be
    // 0/0; the isfinite check at the end would catch that.
    mover.transform().SetPosition(Position(marker));
    Frames();
    slide.Play();
    Frames();
    EXPECT_FALSE(slide.isMoving);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(std::isfinite(slide.currentSpeed));
}

TEST_F(SlideTest, RevertGoesBackToTheStartAndPlayToPreviousAlternates) {
    const Vector3 start = Position(mover), end = Position(marker);
    RunToArrival();
    ASSERT_EQ(Position(mover), end);

    slide.PlayToProvious();  // not reverted yet: reverts
    EXPECT_TRUE(slide.IsStartingPosition());
    RunToArrival();
    EXPECT_EQ(Position(mover), start);
    EXPECT_EQ(done, 2);

    slide.PlayToProvious();  // reverted: plays out again, to where the marker first stood
    EXPECT_FALSE(slide.IsStartingPosition());
    RunToArrival();
    EXPECT_EQ(Position(mover), end);
    EXPECT_EQ(Position(marker), end);

    slide.PlayRevert();
    RunToArrival();
    EXPECT_EQ(Position(mover), start);
    EXPECT_EQ(done, 4);
}

TEST_F(SlideTest, DisablingPausesAndADelayedStartStillHappensAfterAPause) {
    slide.SetSetting(0.5f, 1, 5);
    Frames(20);
    slide.SetEnabled(false);  // during the delay
    Frames(60);
    EXPECT_FALSE(slide.isMoving);
    slide.SetEnabled(true);
    // The delay of 0.5 s is 30 frames. 20 ran before the pause and 25 run now, 45 together, yet
    // the mover still stands at its start: the delay begins afresh on enabling.
    Frames(25);
    EXPECT_EQ(Position(mover).x, 100);
    Frames(40);
    ASSERT_TRUE(slide.isMoving);
    float paused = Position(mover).x;
    EXPECT_GT(paused, 100);
    slide.SetEnabled(false);
    Frames(30);
    EXPECT_EQ(Position(mover).x, paused);
    slide.SetEnabled(true);
    Frames();
    // One full-speed step: the delay isn't repeated, and the 30 paused frames aren't made up for,
    // which would be 2.5 units at once.
    EXPECT_NEAR(Position(mover).x, paused + 5 / 60.0f, 1e-4f);
}

// ---- SequenceAnimation ----

TEST_F(MotionTest, SequenceNudgesEachObjectInTurnByTheSineOfTheClockAndWraps) {
    std::vector<GameObject*> dots;
    GameObject& row = At("Row", 0, 0);
    auto& sequence = row.AddComponent<korvane::main::SequenceAnimation>();
    sequence.bounceHeight = 10;
    sequence.delayBetweenObjects = 0.25f;
    for (int i = 0; i < 3; ++i) {
        dots.push_back(&At("Dot", 100.0f * (i + 1), 1000));
        sequence.objectsToBounce.emplace_back(dots.back());
    }
    std::vector<std::pair<int, int>> nudges;  // (frame, object)
    for (int frame = 1; frame <= 61; ++frame) {
        std::vector<float> before;
        for (auto* dot : dots) before.push_back(Position(*dot).y);
        Frames();
        for (int i = 0; i < 3; ++i) {
            float moved = Position(*dots[i]).y - before[i];
            // An untouched object keeps exactly the same height, so no tolerance is needed. Nudges
            // stay in place: a return to the old height would show here as a further entry.
            if (moved == 0) continue;
            nudges.emplace_back(frame, i);
            // The clock is read after the frame and still holds the time the nudge used. At 0.5 s
            // the nudge is 10 x sin(0.5), about 4.8.
            EXPECT_NEAR(moved, 10 * std::sin(engine.time().time), 1e-3f) << frame;
        }
    }
    // Started in frame 1; every 15 frames (0.25 s) the next object, round again after the last.
    std::vector<std::pair<int, int>> expected = {{16, 0}, {31, 1}, {46, 2}, {61, 0}};
    EXPECT_EQ(nudges, expected);
}

TEST_F(MotionTest, SequenceSkipsMissingObjectsAndPausesWhileDisabled) {
    GameObject& row = At("Row", 0, 0);
    auto& sequence = row.AddComponent<korvane::main::SequenceAnimation>();
    Frames(40);  // an empty list nudges nothing
    EXPECT_EQ(sequence.currentObjectIndex, 0);

    GameObject& gone = At("Gone", 0, 0);
    GameObject& dot = At("Dot", 100, 1000);
    sequence.objectsToBounce = {&gone, &dot};
    engine.DestroyImmediate(gone);
    const float before = Position(dot).y;
    Frames();  // the missing one takes its turn
    // The empty place uses up a turn instead of being passed over at once, so the dot waits for
    // the next one.
    EXPECT_EQ(sequence.currentObjectIndex, 1);
    EXPECT_EQ(Position(dot).y, before);
    Frames(30);
    EXPECT_NE(Position(dot).y, before);
    EXPECT_EQ(sequence.currentObjectIndex, 0);

    sequence.SetEnabled(false);
    const float paused = Position(dot).y;
    Frames(90);
    EXPECT_EQ(Position(dot).y, paused);
    EXPECT_EQ(sequence.currentObjectIndex, 0);
}

}  // namespace
