#include "ui/SelectionOptions.h"

#include <cassert>

#include "engine/Log.h"
#include "ui/LowerCase.h"

namespace quil::ui {

bool SelectionOptions::Add(std::string text, engine::GameObject* row) {
    if (!row) {
        engine::Log::Warning("SelectionOptions: option '" + text + "' has no row; left out");
        return false;
    }
    if (!index_.try_emplace(text, entries_.size()).second) {
        engine::Log::Warning("SelectionOptions: a second option '" + text + "'; left out");
        return false;
    }
    entries_.emplace_back(std::move(text), row);
    return true;
}

engine::GameObject* SelectionOptions::Find(std::string_view text) const {
    auto it = index_.find(text);
    return it != index_.end() ? entries_[it->second].second.Get() : nullptr;
}

const std::string& SelectionOptions::LowerText(size_t index) const {
    assert(index < entries_.size());
    if (lowered_.size() <= index) {
        lowered_.reserve(entries_.size());
        while (lowered_.size() < entries_.size()) lowered_.push_back(LowerCase(entries_[lowered_.size()].first));
    }
    return lowered_[index];
}

}  // namespace quil::ui
