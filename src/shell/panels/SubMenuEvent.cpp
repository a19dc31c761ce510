/*
 * Holds callbacks, each with an optional owner component, and calls those that are unowned or
 * whose owner still lives. Dead entries are swept out on adding and before raising.
 */
#include "shell/panels/SubMenuEvent.h"

#include <algorithm>

namespace korvane::main {

SubMenuEvent::ListenerId SubMenuEvent::AddListener(Listener listener) {
    return Add(defaultOwner_ ? defaultOwner_() : nullptr, std::move(listener));
}

SubMenuEvent::ListenerId SubMenuEvent::AddListener(engine::Component& owner, Listener listener) {
    return Add(&owner, std::move(listener));
}

SubMenuEvent::ListenerId SubMenuEvent::Add(engine::Component* owner, Listener listener) {
    DropDead();
    // `owned` is stored apart from the Ref, since an empty Ref alone could mean either no owner or
    // a destroyed one.
    listeners_.push_back(
        {++lastId_, engine::Ref<engine::Component>(owner), owner != nullptr, std::move(listener)});
    return lastId_;
}

void SubMenuEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

size_t SubMenuEvent::ListenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const Entry& e) { return !e.owned || e.owner; }));
}

void SubMenuEvent::DropDead() {
    std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.owner; });
}

void SubMenuEvent::Invoke() {
    DropDead();
    auto snapshot = listeners_;
    // Owners are tested again here because an earlier listener in the same round may have
    // destroyed one.
    for (auto& entry : snapshot)
        if (!entry.owned || entry.owner) entry.listener();
}

}  // namespace korvane::main
