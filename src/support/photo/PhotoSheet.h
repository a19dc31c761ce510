#pragma once
// What the photo picker and the photo viewer share: a panel "PanelPopup" that slides up from the bottom edge
// over a full-screen "Background" button, and slides away again.

#include <functional>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "ui/AnimManager.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class PhotoSheet : public quil::CustomBehaviour {
public:
    static constexpr float kInDuration = 0.25f;
    static constexpr float kOutDuration = 0.15f;

    engine::Ref<quil::animation::AnimManager> animManager;  // on "PanelPopup"
    engine::Ref<engine::ui::Button> outsidePopupBtn;        // "Background"
    bool isShowUp = false;

protected:
    void Awake() override;
    void Start() override;
    // Shows the background button and slides the panel in; `isShowUp` turns true one frame later.
    void SlideIn();
    // Slides the panel out; after the slide the background goes, `isShowUp` turns false and `after` runs.
    void SlideOut(std::function<void()> after = nullptr);

private:
    engine::Routine ShowingUp();
    engine::Routine GoingAway(std::function<void()> after);

    engine::RoutineHandle slide_;
};

}  // namespace korvane::main
