#pragma once
// The bar of screen buttons under the header. After every screen load the button that leads to the loaded
// screen turns grey, the others white; every button keeps its label, so the current one still says where
// the user is.

#include <optional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "shell/ChangeScene.h"
#include "shell/Scene.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class MenuButtonGroup : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MenuButtonGroup)
public:
    static constexpr engine::Color kCurrentColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kOtherColor{1, 1, 1, 1};

    std::vector<engine::Ref<ChangeScene>> buttons;

    void OnClickEvent(const std::string& scene, engine::LoadSceneMode mode);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<Scene::ListenerId> subscription_;
};

}  // namespace korvane::main
