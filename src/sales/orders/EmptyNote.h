#pragma once
// The line a list screen shows where its rows would be while it has none, so that an empty list never looks
// like one still loading. The list screens' templates put it at "Container/Viewport/Note" with its text in
// "Text"; a screen without it shows nothing.

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace korvane::main::list_row {

inline constexpr const char* kEmptyNotePath = "Container/Viewport/Note";

// Shows `text` in the screen's note; "" hides the note.
inline void SetEmptyNote(engine::GameObject& screen, const std::string& text) {
    engine::GameObject* note = screen.Find(kEmptyNotePath);
    if (!note) return;
    engine::GameObject* label = note->Find("Text");
    if (auto* shown = label ? label->GetComponent<engine::ui::Text>() : nullptr) shown->SetText(text);
    note->SetActive(!text.empty());
}

}  // namespace korvane::main::list_row
