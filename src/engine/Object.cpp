/*
 * Gives each Object a slot in the registry for as long as it lives, and gives copies made during a
 * clone the ids set aside for them. A slot is reserved, then bound to its object, and released by
 * the destructor; the generation moves on at both ends, which makes old ids stop resolving. Clone
 * scopes form a per-thread stack through previous_ and lend their list storage to the next scope.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cassert>

namespace engine {

thread_local CloneScope* CloneScope::current_ = nullptr;
thread_local std::vector<CloneScope::Entry> CloneScope::spareMap_;
thread_local std::vector<CloneScope::Entry> CloneScope::spareSorted_;

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so a zero id never resolves
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Reserve() {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = nullptr;
    // A new slot goes from 0 to 1, to 2 on release and to 3 on reuse, so a Ref still holding 1
    // reads as null. Wrapping round skips 0, which means no object.
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    Slot& slot = Slots()[id.index];
    assert(slot.generation == id.generation);
    slot.object = object;
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    // Releasing moved the generation on, so a second release of the same id stops here and the
    // index cannot enter the free list twice.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    FreeList().push_back(id.index);
}

Object::Object() : id_(ObjectRegistry::Reserve()) { ObjectRegistry::Bind(id_, this); }

Object::Object(const Object&) {
    CloneScope* scope = CloneScope::Current();
    // The id is handed out once: a further copy in the same scope gets a fresh slot unless
    // SetNextCopyId is called again.
    ObjectId reserved = scope ? scope->TakeNextCopyId() : ObjectId{};
    id_ = reserved ? reserved : ObjectRegistry::Reserve();
    ObjectRegistry::Bind(id_, this);
}

Object::Object(ObjectId reserved) : id_(reserved ? reserved : ObjectRegistry::Reserve()) {
    ObjectRegistry::Bind(id_, this);
}

Object::~Object() { ObjectRegistry::Release(id_); }

CloneScope::CloneScope() : map_(std::move(spareMap_)), sorted_(std::move(spareSorted_)), previous_(current_) {
    // The borrowed lists may still hold the last scope's entries; clear() drops them but keeps the
    // capacity.
    map_.clear();
    sorted_.clear();
    current_ = this;
}

ObjectId CloneScope::Find(ObjectId id) {
    // Reserve only ever appends to map_, so differing sizes are enough to show that the sorted
    // copy is out of date.
    if (sorted_.size() != map_.size()) {
        sorted_ = map_;
        std::sort(sorted_.begin(), sorted_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    }
    uint64_t k = key(id);
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), k,
                               [](auto& entry, uint64_t v) { return entry.first < v; });
    // An id that was not reserved belongs to an object outside the cloned tree and comes back
    // unchanged, so the copied Ref goes on naming that same object.
    return it != sorted_.end() && it->first == k ? it->second : id;
}

CloneScope::~CloneScope() {
    current_ = previous_;
    // A nested scope had fresh lists; the larger ones are kept.
    if (map_.capacity() > spareMap_.capacity()) spareMap_ = std::move(map_);
    if (sorted_.capacity() > spareSorted_.capacity()) spareSorted_ = std::move(sorted_);
}

}  // namespace engine
