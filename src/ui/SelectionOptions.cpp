/*
 * Keeps the options in a vector in the order added, with a hash index from text to position, both
 * behind a pointer that copies share and Add splits. A set that was never added to has no data,
 * which the lookups treat as empty.
 */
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
    if (data_ && data_->index.count(text) > 0) {
        engine::Log::Warning("SelectionOptions: a second option '" + text + "'; left out");
        return false;
    }
    // Another copy shares the entries: this one gets its own before it changes.
    if (!data_)
        data_ = std::make_shared<Data>();
    else if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);
    // The index copies the text before the next line moves it away, and the size before the append
    // is the new entry's position.
    data_->index.emplace(text, data_->entries.size());
    data_->entries.emplace_back(std::move(text), row);
    return true;
}

engine::GameObject* SelectionOptions::Find(std::string_view text) const {
    if (!data_) return nullptr;
    auto it = data_->index.find(text);
    return it != data_->index.end() ? data_->entries[it->second].second.Get() : nullptr;
}

const std::string& SelectionOptions::LowerText(size_t index) const {
    assert(index < size());
    std::vector<std::string>& lowered = data_->lowered;
    // Options added after an earlier call leave this cache short: with 3 of 5 lowered, asking for
    // 4 lowers entries 3 and 4.
    if (lowered.size() <= index) {
        const std::vector<Entry>& all = data_->entries;
        lowered.reserve(all.size());
        while (lowered.size() < all.size()) lowered.push_back(LowerCase(all[lowered.size()].first));
    }
    return lowered[index];
}

const std::vector<SelectionOptions::Entry>& SelectionOptions::entries() const {
    static const std::vector<Entry> none;
    return data_ ? data_->entries : none;
}

}  // namespace quil::ui
