// The tween component frame by frame on the virtual clock: swings step by a fixed amount per frame and land
// exactly, fades stop short of their last value, scales end on exact values, and callbacks stay stored.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "fixtures/UiFixture.h"
#include "ui/AnimManager.h"

namespace {

using quil::animation::AnimationOpacityType;
using quil::animation::AnimationScaleType;
using quil::animation::AnimationSwingType;
using quil::animation::AnimManager;

// Checks the swings, fades, scales and eased move of AnimManager on a single panel that starts
// below its destination. A typical test stores its settings, starts the animation and steps the
// virtual clock with Frames. Settings come before the start because the starting call already
// makes the first step itself. The tests then observe the panel's position, alpha or size,
// together with calls, the counter that the stored callbacks raise. The parameterised suites
// derive from this fixture and so share its panel and starting point.
class AnimManagerTest : public ui_test::UiFixture {
protected:
    AnimManagerTest() {
        Frames();  // so that the first synchronous step sees a frame's delta time
        panel = &Box("Panel", {0, -1920, 1080, 800});
        panel->transform().SetPivot({0.5f, 0});
        // The distances below rest on this point: from -1920 to the destination 0, a swing of 15
        // steps moves 1920 / 15 = 128 units per step.
        panel->transform().SetPosition({540, -1920, 0});
        panel->AddComponent<engine::ui::CanvasGroup>();
        anim = &panel->AddComponent<AnimManager>();
    }

    engine::Vector3 Position() const { return panel->transform().position(); }

    engine::GameObject* panel = nullptr;
    AnimManager* anim = nullptr;
    int calls = 0;
};

// steps includes the one made inside StartMove and is the duration times the frame rate, rounded
// up: 0.11 * 60 = 6.6 becomes 7. frameSeconds is the length of a tick and must not affect the
// count.
struct StepCase {
    float duration;
    int frameRate;
    double frameSeconds;
    int steps;
};

class SwingSteps : public AnimManagerTest, public ::testing::WithParamInterface<StepCase> {};

// The number of steps comes from the duration and the target frame rate only; a fractional count is rounded
// up and the last step lands on the destination instead of overshooting it.
TEST_P(SwingSteps, ArrivesAfterThePlannedStepsWithoutPassingTheDestination) {
    const StepCase c = GetParam();
    engine.time().targetFrameRate = c.frameRate;
    anim->SetSwingSetting(0, c.duration, {0.5f, 0, 0}, [this] { ++calls; });
    anim->StartMove(AnimationSwingType::BottomUp);
    float previous = -1920;
    // Step 1 is already done here, so each pass checks the latest step and then runs the next. For
    // 15 steps that is 14 frames, from -1792 after the first step to 0 after the last.
    for (int step = 1; step < c.steps; ++step) {
        float y = Position().y;
        EXPECT_GT(y, previous) << "step " << step;
        EXPECT_LT(y, 0) << "step " << step;
        EXPECT_EQ(calls, 0) << "step " << step;
        previous = y;
        Frames(1, c.frameSeconds);
    }
    EXPECT_EQ(Position(), (engine::Vector3{540, 0, 0}));
    EXPECT_EQ(calls, 1);
    Frames(5, c.frameSeconds);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Position(), (engine::Vector3{540, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Table, SwingSteps,
                         ::testing::Values(StepCase{0.25f, 60, 1.0 / 60, 15},  // the popup's slide-in
                                           StepCase{0.25f, 60, 1.0 / 20, 15},  // long frames, same steps
                                           StepCase{0.15f, 60, 1.0 / 60, 9},
                                           StepCase{0.25f, 30, 1.0 / 60, 8},    // 7.5 steps
                                           StepCase{0.11f, 60, 1.0 / 60, 7}));  // 6.6 steps

// The call moves the panel to -1792, and the 0.3 s frame moves it by the same 128 to -1664,
// although that frame is longer than the whole 0.25 s swing.
TEST_F(AnimManagerTest, FirstStepIsInsideTheCallAndEachStepIsAFixedShare) {
    anim->SetSwingSetting(0, 0.25f, {0.5f, 0, 0});
    anim->StartMove(AnimationSwingType::BottomUp);
    EXPECT_NEAR(Position().y, -1920 + 1920 / 15.0f, 1e-3);
    Frames(1, 0.3);  // a long frame is still one step
    EXPECT_NEAR(Position().y, -1920 + 2 * 1920 / 15.0f, 1e-3);
}

// Each swing steps from its own stored point, so a second one does not inherit the first one's moves.
TEST_F(AnimManagerTest, OverlappingSwingsEachFollowTheirOwnPath) {
    anim->SetSwingSetting(0, 0.25f, {0.5f, 0, 0}, [this] { ++calls; });
    anim->StartMove(AnimationSwingType::BottomUp);
    // The second swing starts from where the first one's synchronous step left the panel.
    const float startB = -1920 + 1920 / 15.0f;
    // No callback is given, so the one stored above stays and serves both swings: calls reaches 1
    // when the shorter swing lands and 2 when the longer one does.
    anim->SetSwingSetting(0, 0.15f, {0.5f, -0.9f, 0});
    anim->StartMove(AnimationSwingType::TopDown);
    // Nine steps (0.15 * 60) from -1792 to -0.9 * 2400 = -2160 make about -40.9 each.
    const float stepB = (-0.9f * 2400 - startB) / 9;
    EXPECT_NEAR(Position().y, startB + stepB, 1e-3);
    Frames(1);
    EXPECT_NEAR(Position().y, startB + 2 * stepB, 1e-3);  // not from the first swing's latest point
    // The second swing has now made its nine steps. While both run, its position is the one seen
    // at the end of a frame; after it has landed, the first swing's remaining six steps show and
    // end at 0.
    Frames(7);
    EXPECT_NEAR(Position().y, -0.9f * 2400, 1e-3);
    EXPECT_EQ(calls, 1);
    Frames(6);
    EXPECT_EQ(Position().y, 0);
    EXPECT_EQ(calls, 2);
}

// With no distance to cover, the callback runs inside StartMove instead of after 15 steps. Removal
// waits for the next frame, so the manager can still be found right after the call.
TEST_F(AnimManagerTest, SwingToTheCurrentPointArrivesInTheCallAndRemovesItselfAFrameLater) {
    panel->transform().SetPosition({540, 0, 0});
    anim->removeComponentOnEnd = true;
    anim->SetSwingSetting(0, 0.25f, {0.5f, 0, 0}, [this] { ++calls; });
    anim->StartMove(AnimationSwingType::BottomUp);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(panel->GetComponent<AnimManager>(), nullptr);
    Frames();
    EXPECT_EQ(panel->GetComponent<AnimManager>(), nullptr);
    EXPECT_NE(panel->GetComponent<engine::ui::CanvasGroup>(), nullptr);  // only the component goes
}

// A non-negative onWidth replaces the size of the share, while the share still gives the sign:
// -0.5 with onWidth 0.25 gives -0.25 * 1080 = -270. With -0.001 the share itself counts.
struct ShareCase {
    float share;
    float onWidth;
    float expectedX;
};

class SwingShares : public AnimManagerTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(SwingShares, DestinationIsAnAbsoluteScreenPoint) {
    const ShareCase c = GetParam();
    anim->onWidth = c.onWidth;
    anim->SetSwingSetting(0, 0, {c.share, 0.5f, 0});  // zero duration: one step
    anim->StartMove(AnimationSwingType::LeftToRight);
    EXPECT_FLOAT_EQ(Position().x, c.expectedX);
    EXPECT_FLOAT_EQ(Position().y, 1200);
}

INSTANTIATE_TEST_SUITE_P(Table, SwingShares,
                         ::testing::Values(ShareCase{50, -0.001f, 540}, ShareCase{0.5f, -0.001f, 540},
                                           ShareCase{-50, -0.001f, -540}, ShareCase{250, -0.001f, 1080},
                                           ShareCase{100, -0.001f, 1080}, ShareCase{0, -0.001f, 0},
                                           ShareCase{0.5f, 0.25f, 270}, ShareCase{-0.5f, 0.25f, -270},
                                           ShareCase{0.5f, 2.0f, 2160}));  // onWidth is not converted

// The sign is dropped, values above 1 are taken as percent, and the result stops at 1. So 1 is the
// whole, 1.5 is only 0.015, and 150 becomes 1.5 and is cut to 1.
TEST_F(AnimManagerTest, GetPercentageMapsSharesToFractions) {
    struct Case {
        float value, fraction;
    };
    for (Case c : {Case{50, 0.5f}, Case{0.5f, 0.5f}, Case{-50, 0.5f}, Case{150, 1}, Case{100, 1},
                   Case{100.5f, 1}, Case{1, 1}, Case{1.5f, 0.015f}, Case{0, 0}, Case{-0.25f, 0.25f}})
        EXPECT_FLOAT_EQ(AnimManager::GetPercentage(c.value), c.fraction) << c.value;
}

// SetSwingSetting leaves swingType alone, so None finds None stored and starts nothing. With
// TopDown stored the panel still goes from -1920 up to 0, because the target share sets the
// destination.
TEST_F(AnimManagerTest, StartMoveWithoutATypeUsesTheStoredOne) {
    anim->SetSwingSetting(0, 0.25f, {0.5f, 0, 0});
    anim->StartMove(AnimationSwingType::None);
    Frames(20);
    EXPECT_EQ(Position().y, -1920);  // stored None: nothing runs
    EXPECT_FALSE(anim->Move());
    anim->swingType = AnimationSwingType::TopDown;
    anim->StartMove(AnimationSwingType::None);
    Frames(20);
    EXPECT_EQ(Position().y, 0);
}

TEST_F(AnimManagerTest, SwingDelayWaitsScaledTime) {
    anim->SetSwingSetting(0.2f, 0.25f, {0.5f, 0, 0});
    anim->StartMove(AnimationSwingType::BottomUp);
    Frames(11);
    EXPECT_EQ(Position().y, -1920);
    Frames(2);
    EXPECT_GT(Position().y, -1920);
}

// Negative times, an all-zero target and a null callback each keep what is stored. A zero in one
// part of the target is still a value, as {0.5, 0, 0} in the other tests shows.
TEST_F(AnimManagerTest, SettingsIgnoreNoValues) {
    anim->SetSwingSetting(0.1f, 0.5f, {0.5f, -0.8f, 0}, [this] { ++calls; });
    anim->SetSwingSetting(-1, -1, {0, 0, 0}, nullptr);
    EXPECT_EQ(anim->swingDelay, 0.1f);
    EXPECT_EQ(anim->swingDuration, 0.5f);
    EXPECT_EQ(anim->swingTargetPosByPercent, (engine::Vector3{0.5f, -0.8f, 0}));
    ASSERT_TRUE(anim->actionAfterSwing);

    anim->SetOpacitySetting(0.3f, 2, [this] { calls += 10; });
    anim->SetOpacitySetting(-1, -0.5f, nullptr);
    EXPECT_EQ(anim->opacityDelay, 0.3f);
    EXPECT_EQ(anim->opacityDuration, 2);
    ASSERT_TRUE(anim->actionAfterOpacity);

    // The third argument is the end callback and the fourth the one before the start, the order
    // ScaleTest relies on. So the 100 is stored as actionBeforeScale and the 1000 below as
    // actionAfterScale, and neither null clears the other.
    anim->SetScaleSetting(0.4f, 3, nullptr, [this] { calls += 100; });
    anim->SetScaleSetting(
        -1, -1, [this] { calls += 1000; }, nullptr);
    EXPECT_EQ(anim->scaleDelay, 0.4f);
    EXPECT_EQ(anim->scaleDuration, 3);
    ASSERT_TRUE(anim->actionBeforeScale);
    ASSERT_TRUE(anim->actionAfterScale);
    anim->actionBeforeScale();
    anim->actionAfterScale();
    EXPECT_EQ(calls, 1100);  // the two scale callbacks are stored independently
}

class FadeTest : public AnimManagerTest, public ::testing::WithParamInterface<bool> {};

// 12.5 frames long: the last write is at 12 frames (t = 0.96), and the alpha never reaches its end value.
TEST_P(FadeTest, WritesNoFinalValueAndCallsBackTwoFramesAfterTheLastWrite) {
    bool appear = GetParam();
    const float duration = 12.5f / 60;
    anim->SetOpacitySetting(0, duration, [this] { ++calls; });
    anim->SetAlpha(appear ? 0.0f : 1.0f);
    appear ? anim->PlayAppear() : anim->PlayDisappear();
    // Counts the step made inside the starting call too, hence expected(1) before any frame. One
    // step is 1 / 12.5 = 0.08, so a fade out is left at 1 - 0.96 = 0.04.
    auto expected = [&](int steps) {
        float t = static_cast<float>(steps) / 60 / duration;
        return appear ? t : 1 - t;
    };
    EXPECT_NEAR(anim->Alpha(), expected(1), 1e-4);
    Frames(11);
    EXPECT_NEAR(anim->Alpha(), expected(12), 1e-4);
    float last = anim->Alpha();
    // The 13th step has t = 13 / 12.5 = 1.04, past the end: it writes nothing and does not call
    // back yet.
    Frames(1);
    EXPECT_EQ(anim->Alpha(), last);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(anim->Alpha(), last);
    EXPECT_NE(anim->Alpha(), appear ? 1.0f : 0.0f);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(InAndOut, FadeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FadeIn" : "FadeOut"; });

// Since a fade writes no end value, the alpha stays at 0.3: a zero-length fade cannot be used to
// set full opacity.
TEST_F(AnimManagerTest, ZeroLengthFadeWritesNothingAndCallsBackAFrameLater) {
    anim->SetOpacitySetting(0, 0, [this] { ++calls; });
    anim->SetAlpha(0.3f);
    anim->StartVisibility(AnimationOpacityType::FadeIn);
    EXPECT_EQ(calls, 0);
    Frames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(anim->Alpha(), 0.3f);
}

TEST_F(AnimManagerTest, FadesWithoutAnAnimationOfTheirOwnPlayNothing) {
    anim->SetOpacitySetting(0, 0.1f, [this] { ++calls; });
    anim->SetAlpha(0.5f);
    for (auto type : {AnimationOpacityType::FadeInout, AnimationOpacityType::FadeOutIn}) {
        anim->StartVisibility(type);
        EXPECT_FALSE(anim->Visibility());
    }
    Frames(20);
    EXPECT_EQ(anim->Alpha(), 0.5f);
    EXPECT_EQ(calls, 0);
}

// Progress is elapsed time over duration, 0.1 / 0.25 = 0.4 and then 0.8, so a shrinking axis shows
// 0.6 and 0.2 and a growing one 0.4 and 0.8. Axes the type does not name stay at 1.
struct ScaleCase {
    AnimationScaleType type;
    engine::Vector3 first;   // 0.1 s into 0.25 s, inside the starting call
    engine::Vector3 second;  // 0.2 s in
    engine::Vector3 end;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

class ScaleTest : public AnimManagerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, EndsOnItsExactValueEvenWithLongFrames) {
    const ScaleCase c = GetParam();
    int before = 0;
    anim->SetScaleSetting(
        0, 0.25f, [this] { ++calls; }, [&] { ++before; });
    // The step inside StartScale uses the delta time of the last frame. Without this 0.1 s frame
    // it would be the 1/60 s left by the fixture's constructor.
    Frames(1, 0.1);
    anim->StartScale(c.type);
    EXPECT_EQ(before, 1);
    ExpectNear(anim->Size(), c.first);
    Frames(1, 0.1);
    ExpectNear(anim->Size(), c.second);
    Frames(1, 0.1);  // 0.3 s: past the end, nothing written
    ExpectNear(anim->Size(), c.second);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.1);  // the end value, then the callback
    EXPECT_EQ(anim->Size(), c.end);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleTest,
    ::testing::Values(
        ScaleCase{AnimationScaleType::ScaleDownY, {1, 0.6f, 1}, {1, 0.2f, 1}, {1, 0, 1}},
        ScaleCase{AnimationScaleType::ScaleUpY, {1, 0.4f, 1}, {1, 0.8f, 1}, {1, 1, 1}},
        ScaleCase{AnimationScaleType::ScaleDownAll, {0.6f, 0.6f, 0.6f}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}},
        ScaleCase{AnimationScaleType::ScaleUpX, {0.4f, 1, 1}, {0.8f, 1, 1}, {1, 1, 1}}));

// This type has no animation, and neither the start nor the end callback runs, so nothing may
// depend on being called back for it.
TEST_F(AnimManagerTest, ScaleDownXChangesNothing) {
    int before = 0;
    anim->SetScaleSetting(
        0, 0.1f, [this] { ++calls; }, [&] { ++before; });
    anim->SetSize({1, 0.5f, 1});
    anim->StartScale(AnimationScaleType::ScaleDownX);
    EXPECT_FALSE(anim->Scale());
    Frames(20);
    EXPECT_EQ(anim->Size(), (engine::Vector3{1, 0.5f, 1}));
    EXPECT_EQ(before + calls, 0);
}

// Each fade lasts 3 frames, so 10 leave room for its callback. The -1 values keep the times while
// the new callback replaces the old one: 2 + 10 = 12, where running both would give 13.
TEST_F(AnimManagerTest, CallbacksPersistUntilReplaced) {
    anim->SetOpacitySetting(0, 0.05f, [this] { ++calls; });
    anim->PlayAppear();
    Frames(10);
    anim->PlayDisappear();
    Frames(10);
    EXPECT_EQ(calls, 2);
    anim->SetOpacitySetting(-1, -1, [this] { calls += 10; });
    anim->PlayAppear();
    Frames(10);
    EXPECT_EQ(calls, 12);
}

// The call and three frames make four steps, so the panel stops at -1920 + 4 * 128 = -1408.
TEST_F(AnimManagerTest, DeactivationStopsASwingWhereItIsWithoutTheCallback) {
    anim->SetSwingSetting(0, 0.25f, {0.5f, 0, 0}, [this] { ++calls; });
    anim->StartMove(AnimationSwingType::BottomUp);
    Frames(3);
    engine::Vector3 stopped = Position();
    panel->SetActive(false);
    Frames(20);
    EXPECT_EQ(Position(), stopped);
    EXPECT_EQ(calls, 0);
}

// Activation resets the frame rate and time scale, sets the starting alpha, then starts the autoplays.
TEST_F(AnimManagerTest, ActivationResetsTheClockAndAutoplays) {
    auto& other = Box("Other", {0, 0, 100, 100});
    other.AddComponent<engine::ui::CanvasGroup>().alpha = 0.7f;
    // Inactive before the manager is added, so that its fields are set by the time activation
    // reads them.
    other.SetActive(false);
    auto& auto_ = other.AddComponent<AnimManager>();
    auto_.opacityType = AnimationOpacityType::FadeIn;
    auto_.opacityDuration = 0.5f;
    auto_.opacityAutoplay = true;
    auto_.swingType = AnimationSwingType::BottomUp;
    auto_.swingTargetPosByPercent = {0.5f, 0.5f, 0};
    // A zero duration lets the swing arrive in its first step, inside SetActive, so x is 0.5 *
    // 1080 = 540 without a frame being run.
    auto_.swingDuration = 0;
    auto_.swingAutoplay = true;
    engine.time().targetFrameRate = 30;
    engine.time().timeScale = 0.5f;
    other.SetActive(true);
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_NEAR(auto_.Alpha(), (1.0f / 60) / 0.5f, 1e-5);  // from 0, one step in
    EXPECT_EQ(other.transform().position().x, 540);
}

// Moving takes a local position, and the test accepts an end within 1 unit of it. Unlike a swing,
// it leaves the component in place although removeComponentOnEnd is set.
TEST_F(AnimManagerTest, EasedMoveCallsBackNearTheDestinationAndStays) {
    anim->removeComponentOnEnd = true;
    anim->swingDuration = 1;
    anim->actionAfterSwing = [this] { ++calls; };
    engine::Vector3 destination = panel->transform().localPosition() + engine::Vector3{300, 200, 0};
    anim->StartRoutine(anim->Moving(destination));
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(engine::Vector3::Distance(panel->transform().localPosition(), destination), 1);
    EXPECT_NE(panel->GetComponent<AnimManager>(), nullptr);
}

}  // namespace
