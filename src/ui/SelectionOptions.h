#pragma once
// The options handed to the option picker: option text -> the caller's row, kept in the order they were
// added, which is the order the picker lists them in. The text is the key, so two options cannot share a
// text: the second is refused and stays the caller's. Lists of thousands of options are normal (all the
// villages of a district), so adding and finding go through a hash index, and the lower-cased texts the
// filter compares are worked out once per option rather than once per keystroke.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The text of the entry at `index` (in iteration order), lower-cased as the filter compares it.
    const std::string& LowerText(size_t index) const;

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> index_;
    mutable std::vector<std::string> lowered_;  // for the first lowered_.size() entries, filled on demand
};

}  // namespace quil::ui
