#include "ui/SelectionOptions.h"

#include <algorithm>

#include "engine/Log.h"

namespace quil::ui {

bool SelectionOptions::Add(std::string text, engine::GameObject* row) {
    if (!row) {
        engine::Log::Warning("SelectionOptions: option '" + text + "' has no row; left out");
        return false;
    }
    if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == text; })) {
        engine::Log::Warning("SelectionOptions: a second option '" + text + "'; left out");
        return false;
    }
    entries_.emplace_back(std::move(text), row);
    return true;
}

engine::GameObject* SelectionOptions::Find(std::string_view text) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == text; });
    return it != entries_.end() ? it->second.Get() : nullptr;
}

}  // namespace quil::ui
