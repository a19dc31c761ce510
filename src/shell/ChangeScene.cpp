/*
 * Works out a button's destination at start and switches the scene on a tap, first leaving an
 * optional title in DataMenu for the next screen.
 */
#include "shell/ChangeScene.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"

namespace korvane::main {
namespace {

void EraseAll(std::string& text, std::string_view part) {
    // The search restarts at the beginning because an erasure can join a new match: "bbtntn"
    // without its inner "btn" is "btn" again. The part must not be empty, or the loop would never
    // end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

}  // namespace

std::optional<SceneEnum> ChangeScene::TargetFromName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    EraseAll(name, "button");
    EraseAll(name, "btn");
    return ParseSceneEnumIgnoreCase(name);
}

void ChangeScene::Awake() {
    CustomBehaviour::Awake();
    btn = gameObject().GetComponent<engine::ui::Button>();
}

void ChangeScene::Start() {
    if (!useSceneEnum) {
        auto target = TargetFromName(gameObject().name());
        if (!target) {
            engine::Log::Warning("There is no SceneEnum member like the button name");
            return;
        }
        targetScene = *target;
    }
    if (btn) btn->onClick.AddListener([this] { OnClick(); });
}

void ChangeScene::OnClick() {
    std::string target(ToString(targetScene));
    // Stored before the switch, because MenuBehaviour::Start of the next screen looks for its
    // title under the scene name plus ".title".
    if (!customMenuTitle.empty()) DataMenu::Instance().AddDataCacheMenu(target + ".title", customMenuTitle);
    engine::Log::Debug("ChangeScene to " + target);
    if (targetScene == SceneEnum::Back)
        Scene::Previous(Scene::CurrentScene());
    else
        Scene::Next(targetScene, !dontSaveAsPrevious);
}

}  // namespace korvane::main
