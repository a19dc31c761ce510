#pragma once
// Reads and presses the one popup the way a user sees it: by its texts and its button labels.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/PopupProbe.h"

namespace testing_support {

inline quil::ui::PopupSnapshot ShownPopup() { return quil::ui::ProbePopup(); }

// Clicks the popup button labelled `label`; false when the popup shows no such button.
inline bool PressPopupButton(const std::string& label) {
    auto* popup = engine::Engine::Get().FindObjectOfType<quil::ui::PopupManager>();
    if (!popup || !popup->parentList) return false;
    for (auto& row : popup->parentList->children()) {
        engine::GameObject* caption = row->Find("Text");
        auto* text = caption ? caption->GetComponent<engine::ui::Text>() : nullptr;
        auto* button = row->GetComponent<engine::ui::Button>();
        if (text && button && text->text() == label) {
            button->Click();
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
