#pragma once
// Every scene object and component is an Object with a slot in one process-wide registry. A Ref<T> names a
// slot and its generation, so it reads as null once the object is gone, and a clone can re-point the Refs it
// copies (see CloneScope) without each component listing its references.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object

    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return generation != 0; }
};

class Object;

class ObjectRegistry {
public:
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object* object);
    static void Release(ObjectId id);
    static Object* Resolve(ObjectId id) {
        auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

class Object {
public:
    Object();
    virtual ~Object();
    // Copies never share a slot; the copy gets its own (or the one a clone reserved for it).
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    ObjectId Id() const { return id_; }

protected:
    // Takes a slot reserved earlier (by a clone) instead of a fresh one.
    explicit Object(ObjectId reserved);

private:
    ObjectId id_;
};

// While a CloneScope is alive on this thread, Refs copied to an object of the cloned tree point at its copy.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    // Reserves the id of the copy of `from`. The copies are made in the order of these calls.
    void Reserve(ObjectId from) { map_.emplace_back(key(from), ObjectRegistry::Reserve()); }
    // The id reserved for the copy made next.
    ObjectId TakeReserved() { return map_[made_++].second; }
    // The id reserved for the next Object constructed by copy inside this scope.
    void SetNextCopyId(ObjectId id) { nextCopyId_ = id; }
    ObjectId TakeNextCopyId() {
        ObjectId id = nextCopyId_;
        nextCopyId_ = {};
        return id;
    }

    static CloneScope* Current() { return current_; }
    static ObjectId Remap(ObjectId id) {
        if (!current_ || !id) return id;
        return current_->Find(id);
    }

private:
    using Entry = std::pair<uint64_t, ObjectId>;
    static uint64_t key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
    ObjectId Find(ObjectId id);
    // Flat lists: a clone maps a few dozen ids, for which a hash map's node per entry costs more than the
    // lookups. The ids are taken in the order they were reserved; only a Ref looks one up, in a sorted copy
    // made on the first lookup. Both lists keep their storage for the next scope: filling a list clones
    // one row after another.
    std::vector<Entry> map_;
    std::vector<Entry> sorted_;
    size_t made_ = 0;
    ObjectId nextCopyId_;
    CloneScope* previous_;
    static thread_local CloneScope* current_;
    static thread_local std::vector<Entry> spareMap_;
    static thread_local std::vector<Entry> spareSorted_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    Ref(const Ref& other) : id_(CloneScope::Remap(other.id_)) {}
    Ref& operator=(const Ref& other) {
        id_ = CloneScope::Remap(other.id_);
        return *this;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(CloneScope::Remap(other.Id())) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace engine
