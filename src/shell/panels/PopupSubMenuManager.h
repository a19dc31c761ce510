#pragma once
// Sales forms are not screens but panels of one sheet laid over the current screen: the order form, the
// product picker, the outlet registration form and the map location picker. The sheet keeps a stack: opening
// a panel hides the one on top (kept alive, inactive) and grows a fresh copy of the requested template in;
// closing the top panel fades it out and brings back the one below; closing the last one hides the sheet and
// raises onSubMenuHide, on which the screen underneath refreshes. Panels hand records to each other through
// the DataMenu cache, never through their own fields, since every opening starts from the template's state.
//
// The manager belongs to the screen that first asked for it (it is destroyed with that screen) and is
// reached through Instance. Screens open panels through MenuBehaviour::ShowSubMenu or a PopupSubMenuButton.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/panels/SubMenuEvent.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class MenuBehaviour;
class PopupSubMenuContent;

class PopupSubMenuManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(PopupSubMenuManager)
public:
    static constexpr const char* kTemplate = "Prefabs/DontDestroy/CanvasSubMenu";
    static constexpr const char* kDiscardQuestion = "Buang isian formulir ini?";

    static inline engine::Ref<PopupSubMenuManager> instance;

    SubMenuEvent onSubMenuShow;  // raised only when a panel template could not be copied
    SubMenuEvent onSubMenuHide;  // raised when the last panel closes

    engine::Ref<engine::GameObject> popupBody;      // "Popup"
    engine::Ref<engine::GameObject> contentParent;  // "Popup/Panel/Content"
    engine::Ref<engine::ui::Text> titleTxt;         // "Popup/Panel/Title/Text"
    engine::Ref<engine::ui::Button> closeBtn;       // "Popup/Panel/CloseBtn"
    engine::Ref<MenuBehaviour> currentMenuBehaviour;
    engine::Ref<PopupSubMenuContent> currentContent;
    std::vector<engine::Ref<PopupSubMenuContent>> previousContentStack;  // the most recent last

    // The registered manager while it lives, else one present among the loaded objects, else a new one from
    // the template in the current screen; nullptr (logged) only when the template is missing.
    static PopupSubMenuManager* Instance();
    // The registered or present manager, never a new one: for those that only close or tear down.
    static PopupSubMenuManager* Existing();

    // Opens a copy of the template `nextContent` on top; a missing template closes the top panel instead.
    void Show(const PopupSubMenuContent* nextContent);
    // Closes the top panel; with none below it, closes the sheet.
    void Hide();
    // What the close button and the back key do: Hide, but a top panel that holds input asks first.
    void Close();
    void SetTitle(const std::string& title);
    // Looks up each part that is still unset.
    void Init();

    // Whether the sheet is up.
    bool IsShown() const;
    // The panels alive on the stack and on top, the top last.
    size_t Depth() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void WireEvents();
    // The top of the stack that is still alive, popped; nullptr when none is left.
    PopupSubMenuContent* PopPrevious();
};

}  // namespace korvane::main
