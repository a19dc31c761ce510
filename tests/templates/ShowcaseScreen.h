#pragma once
// The controller of the showcase scene: fills the list with cards from the card template, appends a card with
// the typed text on "Tambah", shows or hides the thumbnails with the toggle, shows the chosen status in the
// header and asks before quitting on "Keluar".

#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/MenuBehaviour.h"

namespace templates {

class ShowcaseScreen final : public korvane::main::MenuBehaviour {
    ENGINE_COMPONENT(ShowcaseScreen)
public:
    engine::Ref<engine::ui::InputField> input;
    engine::Ref<engine::GameObject> content;  // the list's layout group
    engine::Ref<engine::ui::ScrollRect> scroll;
    engine::Ref<engine::ui::Toggle> thumbnails;
    engine::Ref<engine::ui::Dropdown> status;
    engine::Ref<engine::ui::Text> statusText;
    engine::Ref<engine::ui::Button> add;
    engine::Ref<engine::ui::Button> quit;
    int initialCards = 20;

    // A new last card from the template; nullptr when the template or the list is missing (logged).
    engine::GameObject* AddCard(const std::string& title, const std::string& subtitle);

protected:
    void Start() override;

private:
    void OnAdd();
    void ShowThumbnails(bool on);
    std::string StatusName() const;
    // Waits for the layout of the grown list before scrolling to its end.
    engine::Routine ScrollToEnd();

    int added_ = 0;
};

}  // namespace templates
