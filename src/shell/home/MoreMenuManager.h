#pragma once
// The "more" panel that slides up from the bottom edge over the button bar. The objects it switches (a
// close mark instead of the "more" mark, a shade) change when a slide arrives, not when it starts. A tap
// during a slide stops that slide and starts the opposite one from where the panel is, so the panel always
// comes to rest where `isShow` says.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "ui/AnimManager.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class MoreMenuManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MoreMenuManager)
public:
    static constexpr float kUpDuration = 0.3f;
    static constexpr float kDownDuration = 0.2f;

    engine::Ref<quil::animation::AnimManager> animManager;
    engine::Ref<engine::ui::Button> showBtn;
    std::vector<engine::Ref<engine::GameObject>> hiddenOnShow;
    std::vector<engine::Ref<engine::GameObject>> displayedOnShow;
    bool isShow = false;

    // The remembered panel or the one present; none is ever made.
    static MoreMenuManager* Instance();

    void SlideUp();
    void SlideDown();
    void Toggle(bool status);

protected:
    void Awake() override;

private:
    void Slide(float duration, engine::Vector3 destination, bool arrivedOpen,
               quil::animation::AnimationSwingType type);

    engine::RoutineHandle slide_;
};

}  // namespace korvane::main
