/*
 * Connects a button's click to the sheet. Wiring happens once, in Awake or else in Start, and each
 * click then goes through Clicked, which runs the optional action before handing the template to
 * the sheet manager.
 */
#include "shell/panels/PopupSubMenuButton.h"

#include "engine/Log.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "shell/panels/PopupSubMenuManager.h"

namespace korvane::main {

void PopupSubMenuButton::SetContent(PopupSubMenuContent* content) { contentToShow = content; }

void PopupSubMenuButton::Invoke() {
    if (engine::ui::Button* button = btn.Get()) button->onClick.Invoke();
}

void PopupSubMenuButton::Awake() {
    btn = GetComponent<engine::ui::Button>();
    if (btn) Wire();
}

// A button added after this component still gets the handler here.
void PopupSubMenuButton::Start() {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (!btn) {
        engine::Log::Warning("PopupSubMenuButton on " + gameObject().Path() + ": no button");
        return;
    }
    Wire();
}

void PopupSubMenuButton::Wire() {
    // Awake and Start both get here; without the flag one tap would open two panels.
    if (wired_) return;
    wired_ = true;
    engine::Ref<PopupSubMenuButton> self(this);
    btn->onClick.AddListener([self] {
        if (self) self->Clicked();
    });
}

void PopupSubMenuButton::Clicked() {
    if (!contentToShow) {
        engine::Log::Warning("contentToShow is empty");
        return;
    }
    if (onClick) {
        auto action = onClick;  // the action may replace itself
        action();
    }
    // contentToShow is read again after the action, so an action can still choose another template
    // through SetContent.
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Show(contentToShow.Get());
}

}  // namespace korvane::main
