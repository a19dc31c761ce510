#pragma once
// The ordered children of a GameObject, read through the const interface of a vector. Taking out the first
// child costs nothing but a step of the front index (the gap it leaves is closed once it outgrows the rest),
// so that handing a long list of children to another parent, or destroying them, in their order does not
// shift the whole list once per child. Taking one out of the middle still shifts what follows it.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ChildList {
public:
    using value_type = std::unique_ptr<GameObject>;
    using const_iterator = const value_type*;
    using iterator = const_iterator;

    ChildList() = default;
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    const_iterator begin() const { return items_.data() + head_; }
    const_iterator end() const { return items_.data() + items_.size(); }
    size_t size() const { return items_.size() - head_; }
    bool empty() const { return items_.size() == head_; }
    const value_type& operator[](size_t index) const { return items_[head_ + index]; }
    const value_type& front() const { return items_[head_]; }
    const value_type& back() const { return items_.back(); }

    // The position of `child`, or size() when it is not in the list.
    size_t IndexOf(const GameObject& child) const;

private:
    friend class GameObject;
    friend class Engine;

    void reserve(size_t count) { items_.reserve(head_ + count); }
    void push_back(value_type child);
    void insert(size_t index, value_type child);
    value_type take(size_t index);
    void pop_back();
    void CloseGap();

    std::vector<value_type> items_;
    size_t head_ = 0;  // items_[0, head_) are moved-from
};

}  // namespace engine
