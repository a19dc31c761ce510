#include "engine/ChildList.h"

#include <cassert>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Below this the gap is left alone: closing it would cost more than it saves.
constexpr size_t kSmallGap = 32;

}  // namespace

ChildList::~ChildList() = default;

size_t ChildList::IndexOf(const GameObject& child) const {
    for (size_t i = head_; i < items_.size(); ++i)
        if (items_[i].get() == &child) return i - head_;
    return size();
}

void ChildList::CloseGap() {
    if (head_ == 0) return;
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
}

void ChildList::push_back(value_type child) {
    // Reuse the gap rather than grow the storage.
    if (head_ > 0 && items_.size() == items_.capacity()) CloseGap();
    items_.push_back(std::move(child));
}

void ChildList::insert(size_t index, value_type child) {
    assert(index <= size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + index), std::move(child));
}

ChildList::value_type ChildList::take(size_t index) {
    assert(index < size());
    if (index > 0) {
        auto at = items_.begin() + static_cast<std::ptrdiff_t>(head_ + index);
        value_type taken = std::move(*at);
        items_.erase(at);
        return taken;
    }
    value_type taken = std::move(items_[head_++]);
    if (head_ == items_.size()) {
        items_.clear();
        head_ = 0;
    } else if (head_ >= kSmallGap && head_ >= size()) {
        CloseGap();  // what stays is no longer than the gap, so each child is shifted O(1) times overall
    }
    return taken;
}

void ChildList::pop_back() {
    assert(!empty());
    items_.pop_back();
    if (head_ == items_.size()) {
        items_.clear();
        head_ = 0;
    }
}

}  // namespace engine
