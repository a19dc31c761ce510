/*
 * Follows scene loads from Awake to OnDestroy, and on each one first shows or hides the
 * surrounding frame and then recolours the buttons to mark the loaded screen.
 */
#include "shell/home/MenuButtonGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/home/MenuManager.h"

namespace korvane::main {

void MenuButtonGroup::Awake() {
    CustomBehaviour::Awake();
    // The listener is held by the scene manager, not by this object, so it checks a Ref before
    // using the bar.
    engine::Ref<MenuButtonGroup> self(this);
    subscription_ =
        Scene::SubscribeOnSceneLoaded([self](const std::string& scene, engine::LoadSceneMode mode) {
            if (self) self->OnClickEvent(scene, mode);
        });
}

void MenuButtonGroup::OnDestroy() {
    if (subscription_) Scene::UnsubscribeOnSceneLoaded(*subscription_);
    subscription_.reset();
}

void MenuButtonGroup::OnClickEvent(const std::string& scene, engine::LoadSceneMode) {
    // A scene name outside SceneEnum parses to nothing, which hides the frame.
    if (auto* menu = gameObject().GetComponentInParent<MenuManager>())
        menu->ApplyFrameGate(ParseSceneEnum(scene));
    for (auto& button : buttons) {
        if (!button) continue;
        bool current = ToString(button->targetScene) == scene;
        if (auto* widget = button->gameObject().GetComponent<engine::ui::Button>()) {
            // Both states get the same colour, so highlighting a button does not disguise which
            // one is current.
            widget->colors.normal = current ? kCurrentColor : kOtherColor;
            widget->colors.highlighted = current ? kCurrentColor : kOtherColor;
        }
    }
}

}  // namespace korvane::main
