#pragma once
// The options handed to the option picker: option text -> the caller's row, kept in the order they were
// added, which is the order the picker lists them in. The text is the key, so two options cannot share a
// text: the second is refused and stays the caller's.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace quil::ui {

class SelectionOptions {
public:
    using Entry = std::pair<std::string, engine::Ref<engine::GameObject>>;

    // False (logged) for a text already present or a missing row.
    bool Add(std::string text, engine::GameObject* row);
    // The row of `text`; nullptr when there is none or it was destroyed.
    engine::GameObject* Find(std::string_view text) const;

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace quil::ui
