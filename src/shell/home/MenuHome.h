#pragma once
// The signed-in user's frame around every screen (shell/home/): the home screen, the persistent header
// (MenuManager) with its button bar (MenuButtonGroup) and sliding "more" panel (MoreMenuManager), the
// greeting and the profile list. The home screen makes no entries of its own: its template carries them,
// each with a visibility rule per account type, and the list shows one frame after the screen base applied
// the rules. Navigation asks the header for the title and slides the panel down; the screen base brings
// the header up for every screen of a signed-in user.

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "shell/MenuBehaviour.h"

namespace korvane::main {

class MenuHome : public MenuBehaviour {
    ENGINE_COMPONENT(MenuHome)
public:
    static constexpr const char* kEntryTemplate = "Prefabs/ListItem/GridItemButton";
    static constexpr const char* kBackgroundTemplate = "Prefabs/DontDestroy/CanvasBackground";

    engine::Ref<engine::GameObject> menuAppBtnPrefab;  // no operation makes entries from it
    engine::Ref<engine::GameObject> parentListMenuApp;
    engine::Ref<engine::ui::Text> titleMitraListTxt;
    engine::Ref<engine::ui::Text> greetingsUserTxt;  // written by its own GreetingUser

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine CreatingMenuList();
};

}  // namespace korvane::main
