#pragma once
// Values kept by key, dropped when unused for a number of frames or when the byte budget is exceeded,
// least recently used first. A value used in the current frame is never dropped for the budget, so one
// heavy frame can go over it for a while rather than thrash. Value needs `size_t bytes() const`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace hosts {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    LruCache(size_t byteBudget, uint64_t idleFrames) : budget_(byteBudget), idleFrames_(idleFrames) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // Marks the entry used in `frame`.
    Value* Find(const Key& key, uint64_t frame) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        it->second->lastUsed = frame;
        return &it->second->value;
    }

    Value& Insert(const Key& key, Value value, uint64_t frame) {
        Erase(key);
        bytes_ += value.bytes();
        order_.push_front({key, std::move(value), frame});
        index_[key] = order_.begin();
        while (bytes_ > budget_ && order_.back().lastUsed < frame) Drop(std::prev(order_.end()));
        return order_.front().value;
    }

    void Erase(const Key& key) {
        auto it = index_.find(key);
        if (it != index_.end()) Drop(it->second);
    }

    void DropIdle(uint64_t frame) {
        while (!order_.empty() && order_.back().lastUsed + idleFrames_ < frame) Drop(std::prev(order_.end()));
    }

    void Clear() {
        while (!order_.empty()) Drop(order_.begin());
    }

    size_t size() const { return order_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Node {
        Key key;
        Value value;
        uint64_t lastUsed;
    };
    using Iterator = typename std::list<Node>::iterator;

    void Drop(Iterator it) {
        bytes_ -= it->value.bytes();
        index_.erase(it->key);
        order_.erase(it);
    }

    size_t budget_;
    uint64_t idleFrames_;
    size_t bytes_ = 0;
    std::list<Node> order_;  // most recently used first
    std::unordered_map<Key, Iterator, Hash> index_;
};

}  // namespace hosts
