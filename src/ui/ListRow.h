#pragma once
// What the list screens (orders, stocks, outlets) do to each row: copy the row template under the list,
// name the copy, write its texts by child path, and run an action when it is tapped (through the row's own
// button, added when the template has none).

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ExtendedBehaviour.h"

namespace korvane::main::list_row {

inline void SetText(engine::GameObject& row, const char* path, const std::string& text) {
    engine::GameObject* found = row.Find(path);
    auto* label = found ? found->GetComponent<engine::ui::Text>() : nullptr;
    if (label) label->SetText(text);
}

// nullptr (logged) without a template or list.
inline engine::GameObject* Create(quil::ExtendedBehaviour& screen, engine::GameObject* prefab,
                                  engine::GameObject* list, const std::string& name) {
    if (!prefab || !list) {
        engine::Log::Warning(screen.gameObject().name() + ": no row template or list");
        return nullptr;
    }
    engine::GameObject* row = screen.CreateObject(*prefab, list);
    if (row) row->SetName(name);
    return row;
}

inline void OnTap(engine::GameObject& row, std::function<void()> action) {
    auto* button = row.GetComponent<engine::ui::Button>();
    if (!button) button = &row.AddComponent<engine::ui::Button>();
    button->onClick.AddListener(std::move(action));
}

}  // namespace korvane::main::list_row
