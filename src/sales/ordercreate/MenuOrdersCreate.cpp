/*
 * Opens a form on the shared sheet when the screen starts and takes the sheet's closing as the
 * signal to go back. The back key is polled in Update and handed to OnBackButtonPressed. The
 * listener id kept from Start is what OnDestroy uses to unhook from the sheet.
 */
#include "sales/ordercreate/MenuOrdersCreate.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "shell/Scene.h"
#include "shell/panels/PopupSubMenuManager.h"

namespace korvane::main {

MenuOrdersCreate::MenuOrdersCreate() : panelOrderCreatePath(PopupSubMenuContentOrderCreate::kTemplate) {}

void MenuOrdersCreate::Start() {
    MenuBehaviour::Start();
    if (!panelOrderCreate)
        if (engine::GameObject* prototype = LoadRes(panelOrderCreatePath))
            panelOrderCreate = prototype->GetComponent<PopupSubMenuContent>();
    PopupSubMenuManager* sheet = PopupSubMenuManager::Instance();
    if (!sheet) return;
    engine::Ref<MenuOrdersCreate> self(this);
    // Added before the form is shown, so that even a close straight after opening leads back to
    // the previous scene.
    hideListener_ = sheet->onSubMenuHide.AddListener(*this, [self] {
        if (self) self->SheetClosed();
    });
    ShowSubMenu(panelOrderCreate.Get());
}

void MenuOrdersCreate::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

void MenuOrdersCreate::SheetClosed() {
    engine::Log::Debug("Back to scene: " + Scene::CurrentSceneName());
    Scene::Previous(SceneEnum::MenuOrdersCreate);
}

void MenuOrdersCreate::OnDestroy() {
    // Only the registered sheet: nothing may be looked up or made while screens are torn down.
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::instance.Get())
        sheet->onSubMenuHide.RemoveListener(hideListener_);
    MenuBehaviour::OnDestroy();
}

}  // namespace korvane::main
