/*
 * Makes the child objects hop in turn with two kinds of routine. Sequencing looks at isBouncing
 * every frame and, when it is clear, starts Bouncing for the next child; Bouncing holds the flag
 * until the child has landed.
 */
#include "ui/BounceAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/Math.h"
#include "ui/MotionClock.h"

namespace quil::animation {

void BounceAnimation::Start() {
    gameObjects.clear();
    for (auto& child : gameObject().children()) gameObjects.emplace_back(child.get());
    currentIndex = 0;
    isBouncing = false;
    // Until this is set OnEnable starts nothing, so an activation before Start cannot add a second
    // loop.
    sequencing_ = true;
    StartRoutine(Sequencing());
}

void BounceAnimation::OnEnable() {
    if (sequencing_) StartRoutine(Sequencing());
}

void BounceAnimation::OnDisable() {
    if (hopping_) hopping_->transform().SetPosition(takeOff_);
    hopping_ = nullptr;
    // An interrupted hop never reaches its own reset, and a flag left set would keep Sequencing
    // waiting forever after re-activation.
    isBouncing = false;
}

engine::Routine BounceAnimation::Sequencing() {
    for (;;) {
        if (!isBouncing && !gameObjects.empty()) {
            if (currentIndex < 0 || currentIndex >= static_cast<int>(gameObjects.size())) currentIndex = 0;
            // A child destroyed since the start is skipped, not waited for.
            engine::Ref<engine::GameObject> child = gameObjects[static_cast<size_t>(currentIndex)];
            if (child) StartRoutine(Bouncing(child));
            currentIndex = (currentIndex + 1) % static_cast<int>(gameObjects.size());
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine BounceAnimation::Bouncing(engine::Ref<engine::GameObject> child) {
    isBouncing = true;
    const engine::Vector3 start = child->transform().position();
    hopping_ = child;
    takeOff_ = start;
    const engine::Vector3 rise{0, bounceHeight, 0};
    const double duration = bounceTime;
    double elapsed = 0;
    while (elapsed + kTimeSlack < duration) {
        if (!child) break;
        // With the default height 20 and time 0.25, the child is 20 up at 0.125 seconds and about
        // 14.1 up at 0.0625.
        float s = engine::Clamp01(static_cast<float>(std::sin(elapsed / duration * std::numbers::pi)));
        child->transform().SetPosition(start + rise * s);
        elapsed += MotionClock().deltaTime;
        co_await engine::NextFrame{};
    }
    // The last sample lies before the end of the wave, so the landing is written exactly.
    if (child) child->transform().SetPosition(start);
    hopping_ = nullptr;
    isBouncing = false;
    co_await engine::WaitSeconds(delayTime);
}

}  // namespace quil::animation
