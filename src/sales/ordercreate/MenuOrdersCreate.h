#pragma once
// The order creation screen: it opens the order form on the sheet as soon as it starts, and when the sheet
// closes (the order was sent, or the user closed the form) it goes back to the screen it came from.

#include <string>

#include "engine/Object.h"
#include "sales/panels/PopupSubMenuContent.h"
#include "sales/panels/SubMenuEvent.h"
#include "shell/MenuBehaviour.h"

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
