#pragma once
// Turns the button on its object into a navigation button: a tap goes to `targetScene`, or back for
// SceneEnum::Back. Without `useSceneEnum` the target is read from the object's name ("MenuOrdersBtn").

#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "shell/SceneEnum.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class ChangeScene : public quil::CustomBehaviour {
    ENGINE_COMPONENT(ChangeScene)
public:
    std::string customMenuTitle;
    bool useSceneEnum = false;
    SceneEnum targetScene = SceneEnum::None;
    bool dontSaveAsPrevious = false;

    // The target named by a button object's name: lower-cased, without "button" and "btn", any letter case.
    static std::optional<SceneEnum> TargetFromName(std::string name);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick();

    engine::Ref<engine::ui::Button> btn;
};

}  // namespace korvane::main
