#pragma once
// The order creation screen: it opens the order form on the sheet as soon as it starts, and when the sheet
// closes (the order was sent, or the user closed the form) it goes back to the screen it came from.

#include <string>

#include "engine/Object.h"
#include "shell/MenuBehaviour.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "shell/panels/SubMenuEvent.h"

namespace korvane::main {

class MenuOrdersCreate : public MenuBehaviour {
    ENGINE_COMPONENT(MenuOrdersCreate)
public:
    engine::Ref<PopupSubMenuContent> panelOrderCreate;  // a template; from panelOrderCreatePath when unset
    std::string panelOrderCreatePath;

    MenuOrdersCreate();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SheetClosed();

    SubMenuEvent::ListenerId hideListener_ = 0;
};

}  // namespace korvane::main
