#pragma once
// Turns a button into the way into a sheet panel: a tap runs `onClick` (when set) and then opens a copy of
// `contentToShow` on the sheet. The handler is in place as soon as the object is live, so a button that
// was shown and invoked in the same frame (the order form's create button) opens its panel.

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Transient.h"

namespace korvane::main {

class PopupSubMenuContent;

class PopupSubMenuButton : public engine::Component {
    ENGINE_COMPONENT(PopupSubMenuButton)
public:
    engine::Ref<PopupSubMenuContent> contentToShow;  // a template
    engine::Ref<engine::ui::Button> btn;             // on the same object
    std::function<void()> onClick;                   // runs just before the panel opens

    void SetContent(PopupSubMenuContent* content);
    // Raises the button's click event as a tap would, whether or not the button can be used now.
    void Invoke();

protected:
    void Awake() override;
    void Start() override;

private:
    // Adds the click handler once the button is known.
    void Wire();
    void Clicked();

    engine::ui::Transient<bool> wired_;  // a copy wires its own button
};

}  // namespace korvane::main
