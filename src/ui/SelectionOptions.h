#pragma once
// The options handed to the option picker: option text -> the caller's row, kept in the order they were
// added, which is the order the picker lists them in. The text is the key, so two options cannot share a
// text: the second is refused and stays the caller's. Lists of thousands of options are normal (all the
// villages of a district), so adding and finding go through a hash index, and the lower-cased texts the
// filter compares are worked out once per option rather than once per keystroke. Copies share their
// entries until one of them is added to, so handing a long list to the picker copies nothing.

#include <cstddef>
#include <functional>
#include <memory>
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

    bool empty() const { return size() == 0; }
    size_t size() const { return data_ ? data_->entries.size() : 0; }
    std::vector<Entry>::const_iterator begin() const { return entries().begin(); }
    std::vector<Entry>::const_iterator end() const { return entries().end(); }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Data {
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> index;
        // For the first lowered.size() entries, filled on demand; the texts never change, so copies that
        // share the entries share these too.
        std::vector<std::string> lowered;
    };

    const std::vector<Entry>& entries() const;

    std::shared_ptr<Data> data_;
};

}  // namespace quil::ui
