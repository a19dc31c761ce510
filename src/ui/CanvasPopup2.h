#pragma once
// A second, simpler popup: a card that shows one of its preset panels at a time, growing in (0.3 s) and
// shrinking away (0.2 s) through the first AnimManager among its children. A request made while a scale
// animation runs waits for it frame by frame, so requests play in turn and none is dropped. The close
// button (hideBtn, shown and hidden with the card) and each panel's "ButtonClose" call Hide.
// It hides itself when created; Instance creates it from its template the first time it is needed.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/CustomBehaviour.h"

namespace engine::ui {
class Button;
}

namespace quil::animation {
class AnimManager;
}

namespace quil::ui {

class CanvasPopup2 final : public CustomBehaviour {
    ENGINE_COMPONENT(CanvasPopup2)
public:
    static constexpr const char* kTemplate = "Prefabs/DontDestroy/CanvasPopup2";
    static constexpr const char* kCloseButton = "ButtonClose";
    static constexpr float kShowDuration = 0.3f;
    static constexpr float kHideDuration = 0.2f;

    static inline engine::Ref<CanvasPopup2> instance;
    engine::Ref<animation::AnimManager> animManager;  // when unset, the first among the children
    engine::Ref<engine::GameObject> popup;            // when unset, the child "Popup"
    engine::Ref<engine::ui::Button> hideBtn;
    std::vector<engine::Ref<engine::GameObject>> panels;  // the children of popup, in order
    bool isAnimating = false;

    // The cached instance, else the one present, else a new one from the template, kept across screen
    // changes; nullptr (logged) when the template is missing.
    static CanvasPopup2* Instance();

    // Shows the panel at `index` alone; an index without a panel is logged and ignored.
    void Show(int index);
    void Hide();

protected:
    void Awake() override;
    // The running animation stops with the object, and its end callback with it: the gate opens again.
    void OnDisable() override { isAnimating = false; }

private:
    engine::Routine Showing();
    engine::Routine Hiding();
    // Whether the scale animation can run; when not, the popup is shown or hidden at once.
    bool CanAnimate() const;
    void SetPopupVisible(bool visible);
};

}  // namespace quil::ui
