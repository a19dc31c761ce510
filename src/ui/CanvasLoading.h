#pragma once
// The loading overlay shown while requests run. The screen bases create it from its template on the first
// loading start, keep it across screen changes and call Show and Hide from their progress counting.
// It exists in the shown state. Show grows the panel from zero height in 0.1 s; Hide keeps it for half a
// second and then shrinks it in 0.35 s. Both act one frame after the call, through the panel's AnimManager,
// which plays the scale type stored when its delay ends: a Show within half a second of a Hide therefore
// turns the pending shrink into a second grow, and the overlay stays up between requests that follow each
// other closely. The logo's shake runs only while the panel rests in the shown state.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace quil::animation {
class AnimManager;
}

namespace quil::ui {

class CanvasLoading final : public engine::Component {
    ENGINE_COMPONENT(CanvasLoading)
public:
    static constexpr float kGrowDuration = 0.1f;
    static constexpr float kShrinkDelay = 0.5f;
    static constexpr float kShrinkDuration = 0.35f;

    engine::Ref<engine::GameObject> panel;  // carries the AnimManager
    // Kept for templates that name them; nothing reads them.
    engine::Ref<engine::GameObject> offsetPos;
    engine::Ref<engine::GameObject> onsitePos;
    engine::Ref<engine::GameObject> logo;  // may carry a ShakeAroundAnimation
    engine::Ref<animation::AnimManager> anim;
    bool isShow = true;  // shown, or on the way to being shown

    void Show();
    void Hide();
    // Switches the logo's shake on exactly when `status` is true.
    void OnAnimationDone(bool status);

protected:
    void Awake() override;

private:
    engine::Routine Transition();
};

}  // namespace quil::ui
