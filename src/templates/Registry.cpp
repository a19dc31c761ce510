#include "templates/Registry.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "templates/DemoCard.h"
#include "templates/DemoScene.h"
#include "templates/home/HomeTemplates.h"
#include "templates/startup/StartupTemplates.h"
#include "templates/ui/LoadingTemplates.h"
#include "templates/ui/PopupTemplates.h"
#include "templates/ui/SelectionTemplates.h"

namespace templates {

void RegisterAll() {
    RegisterPopupTemplates();
    RegisterLoadingTemplates();
    RegisterSelectionTemplates();
    RegisterStartupTemplates();
    RegisterHomeTemplates();
    engine::Templates::Register(DemoCard::kPath, DemoCard::Build);
    engine::SceneManager::Register(DemoScene::kName, DemoScene::Build);
}

}  // namespace templates
