/*
 * Turns Show and Hide into a grow or shrink of the overlay's panel. Both flip isShow and start
 * Transition, which stores duration and callbacks in the AnimManager before starting the scale;
 * the callbacks then switch the logo's shake.
 */
#include "ui/CanvasLoading.h"

#include "engine/Log.h"
#include "ui/AnimManager.h"
#include "ui/AnimationTypes.h"
#include "ui/ShakeAroundAnimation.h"

namespace quil::ui {

using animation::AnimationScaleType;

void CanvasLoading::Awake() {
    if (!anim && panel) anim = panel->GetComponent<animation::AnimManager>();
    if (!anim)
        engine::Log::Warning("CanvasLoading on " + gameObject().Path() + ": no AnimManager on its panel");
}

void CanvasLoading::Show() {
    // A repeated call starts no second transition over the first.
    if (isShow) return;
    isShow = true;
    StartRoutine(Transition());
}

void CanvasLoading::Hide() {
    if (!isShow) return;
    isShow = false;
    StartRoutine(Transition());
}

void CanvasLoading::OnAnimationDone(bool status) {
    if (!logo) return;
    if (auto* shake = logo->GetComponent<animation::ShakeAroundAnimation>()) shake->SetEnabled(status);
}

engine::Routine CanvasLoading::Transition() {
    // isShow is read after this wait, so a Show and a Hide within one frame both follow the later
    // call.
    co_await engine::NextFrame{};
    animation::AnimManager* manager = anim.Get();
    if (!manager) co_return;
    // The callbacks outlive this routine inside the manager, and read isShow when they run.
    engine::Ref<CanvasLoading> self(this);
    // Serves both ways: after a grow it finds isShow true and starts the shake, before a shrink it
    // finds false and stops it.
    auto settle = [self] {
        if (CanvasLoading* overlay = self.Get()) overlay->OnAnimationDone(overlay->isShow);
    };
    if (isShow) {
        auto stillShake = [self] {
            if (CanvasLoading* overlay = self.Get()) overlay->OnAnimationDone(false);
        };
        manager->SetScaleSetting(0, kGrowDuration, settle, stillShake);
        manager->StartScale(AnimationScaleType::ScaleUpY);
    } else {
        // The after-callback stays the one the last grow stored.
        manager->SetScaleSetting(kShrinkDelay, kShrinkDuration, nullptr, settle);
        manager->StartScale(AnimationScaleType::ScaleDownY);
    }
}

}  // namespace quil::ui
