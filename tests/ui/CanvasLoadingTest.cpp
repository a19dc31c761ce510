// The loading overlay from its template, frame by frame on 1/60 s ticks: how its panel grows and shrinks,
// and when the logo's shake runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "fixtures/UiFixture.h"
#include "templates/ui/LoadingTemplates.h"
#include "ui/AnimManager.h"
#include "ui/CanvasLoading.h"
#include "ui/ShakeAroundAnimation.h"

using engine::GameObject;
using quil::ui::CanvasLoading;

namespace {

// Frames of 1/60 s: the half-second delay of a Hide ends in the 31st frame after it (the first acts on it).
constexpr int kShrinkStartFrame = 31;

class CanvasLoadingTest : public ui_test::UiFixture {
protected:
    CanvasLoadingTest() {
        templates::RegisterLoadingTemplates();
        Create();
    }
    void Create() {
        if (root) engine.DestroyImmediate(*root);
        GameObject* prototype = engine.templates().Load(templates::kCanvasLoadingPath);
        ASSERT_NE(prototype, nullptr);
        root = &engine.Instantiate(*prototype);
        overlay = root->GetComponent<CanvasLoading>();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->anim);
    }
    float Height() const { return overlay->panel->transform().localScale().y; }
    bool Shaking() const {
        return overlay->logo->GetComponent<quil::animation::ShakeAroundAnimation>()->enabled();
    }
    // The panel's height after each of `count` frames.
    std::vector<float> Heights(int count) {
        std::vector<float> heights;
        for (int i = 0; i < count; ++i) {
            Frames();
            heights.push_back(Height());
        }
        return heights;
    }
    static int Drops(float before, const std::vector<float>& heights) {
        int drops = 0;
        for (float h : heights) {
            if (h < before) ++drops;
            before = h;
        }
        return drops;
    }
    void HideCompletely() {
        overlay->Hide();
        Frames(60);
        ASSERT_EQ(Height(), 0);
    }

    GameObject* root = nullptr;
    CanvasLoading* overlay = nullptr;
};

TEST_F(CanvasLoadingTest, ExistsShownAndShowWhileShownChangesNothing) {
    EXPECT_TRUE(overlay->isShow);
    EXPECT_EQ(Height(), 1);
    for (int i = 0; i < 3; ++i) {
        overlay->Show();
        for (float h : Heights(20)) ASSERT_EQ(h, 1);
    }
    EXPECT_TRUE(Shaking());
}

TEST_F(CanvasLoadingTest, HideKeepsThePanelHalfASecondThenShrinksItToExactlyZeroWithTheShakeOff) {
    overlay->Hide();
    EXPECT_FALSE(overlay->isShow);
    std::vector<float> heights = Heights(60);
    for (int frame = 1; frame < kShrinkStartFrame; ++frame) ASSERT_EQ(heights[frame - 1], 1) << frame;
    EXPECT_LT(heights[kShrinkStartFrame - 1], 1);
    for (int frame = kShrinkStartFrame + 1; frame <= 60; ++frame)
        ASSERT_LE(heights[frame - 1], heights[frame - 2]) << frame;
    // 0.35 s is 21 frames; the end value is written exactly.
    EXPECT_EQ(heights[kShrinkStartFrame + 21], 0);
    EXPECT_EQ(heights.back(), 0);
    EXPECT_FALSE(Shaking());
}

TEST_F(CanvasLoadingTest, ShowGrowsThePanelInATenthOfASecondAndThenShakesTheLogo) {
    HideCompletely();
    overlay->Show();
    Frames();
    EXPECT_NEAR(Height(), 1 / 6.0f, 1e-4f);  // acts one frame later, from zero
    EXPECT_FALSE(Shaking());
    // Six frames of growth; the end callback may come one frame after the last step.
    std::vector<float> heights = Heights(7);
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_GE(heights[i], heights[i - 1]);
    EXPECT_EQ(heights[4], 1);
    EXPECT_EQ(heights.back(), 1);
    EXPECT_TRUE(Shaking());

    overlay->Show();  // shown already: no second grow
    for (float h : Heights(30)) ASSERT_EQ(h, 1);
}

TEST_F(CanvasLoadingTest, ShowWithinHalfASecondOfHideTurnsThePendingShrinkIntoAGrow) {
    struct Case {
        int framesBetween;
        int grows;  // each grow starts by dropping the panel to a sixth of its height
    };
    // In the same frame both transitions see the overlay shown and both grow at once.
    for (Case c : {Case{0, 1}, Case{12, 2}, Case{24, 2}}) {
        Create();
        overlay->Hide();
        Frames(c.framesBetween);
        overlay->Show();
        std::vector<float> heights = Heights(90);
        EXPECT_EQ(Drops(1, heights), c.grows) << c.framesBetween;
        for (float h : heights) ASSERT_GT(h, 0) << c.framesBetween;
        EXPECT_EQ(heights.back(), 1) << c.framesBetween;
        EXPECT_TRUE(overlay->isShow);
        EXPECT_TRUE(Shaking()) << c.framesBetween;
    }
}

TEST_F(CanvasLoadingTest, ShowAfterTheShrinkBeganDoesNotStopIt) {
    overlay->Hide();
    Frames(kShrinkStartFrame + 5);
    const float shrinking = Height();
    EXPECT_GT(shrinking, 0);
    EXPECT_LT(shrinking, 1);
    overlay->Show();
    std::vector<float> heights = Heights(60);
    EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 1);  // the grow played
    // NOTE: nothing cancels the running shrink, which outlasts the short grow; the next Hide and Show
    // bring the overlay back.
    EXPECT_EQ(heights.back(), 0);
    EXPECT_TRUE(overlay->isShow);
}

TEST_F(CanvasLoadingTest, WithoutAnAnimationManagerOnlyTheFlagChanges) {
    engine::Log::ClearRecent();
    GameObject& bare = engine::GameObject::Create("CanvasLoading");
    auto& plain = bare.AddComponent<CanvasLoading>();
    EXPECT_TRUE(engine::Log::Contains("no AnimManager"));
    plain.Hide();
    Frames(60);
    EXPECT_FALSE(plain.isShow);
    plain.Show();
    Frames(10);
    EXPECT_TRUE(plain.isShow);
}

}  // namespace
