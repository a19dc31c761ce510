#include "templates/Registry.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "templates/DemoCard.h"
#include "templates/DemoScene.h"

namespace templates {

void RegisterAll() {
    engine::Templates::Register(DemoCard::kPath, DemoCard::Build);
    engine::SceneManager::Register(DemoScene::kName, DemoScene::Build);
}

}  // namespace templates
