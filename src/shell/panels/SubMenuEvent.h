#pragma once
// The sheet's show and hide notices. Each listener belongs to a component (by default the screen controller
// current when it subscribed) and is dropped once that component is gone, so a screen that is destroyed
// without unsubscribing is never called back. Copies carry no listeners, as with engine events.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace korvane::main {

class SubMenuEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = uint64_t;
    // Who owns a listener added without an owner; set by the manager.
    using DefaultOwner = std::function<engine::Component*()>;

    SubMenuEvent() = default;
    SubMenuEvent(const SubMenuEvent&) {}
    SubMenuEvent& operator=(const SubMenuEvent&) { return *this; }

    void SetDefaultOwner(DefaultOwner owner) { defaultOwner_ = std::move(owner); }

    // Owned by the current screen's controller (unowned when there is none).
    ListenerId AddListener(Listener listener);
    ListenerId AddListener(engine::Component& owner, Listener listener);
    void RemoveListener(ListenerId id);
    // Live listeners only.
    size_t ListenerCount() const;

    // Listeners added or removed by a listener take effect from the next Invoke.
    void Invoke();

private:
    struct Entry {
        ListenerId id;
        engine::Ref<engine::Component> owner;
        bool owned;
        Listener listener;
    };
    ListenerId Add(engine::Component* owner, Listener listener);
    void DropDead();

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    DefaultOwner defaultOwner_;
};

}  // namespace korvane::main
