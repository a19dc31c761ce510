/*
 * Owns root objects in order and keeps each one's container pointer in step with the list. Add
 * takes ownership, Remove hands it back to the caller, and Move is a removal followed by an
 * insert.
 */
#include "engine/SceneRoots.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

SceneRoots::~SceneRoots() {
    // Roots go one by one so that each sees its siblings' registry slots still valid while it dies.
    while (!roots_.empty()) roots_.pop_back();
}

void SceneRoots::SetInWorld(bool inWorld) {
    if (inWorld_ == inWorld) return;
    inWorld_ = inWorld;
    for (auto& root : roots_) root->UpdateFlags();
    // Awake or OnEnable may add roots, which would invalidate range-for iterators, so this loop
    // indexes and re-reads the size.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RunLifecycle();
}

void SceneRoots::Add(std::unique_ptr<GameObject> root) {
    GameObject& added = *root;
    added.container_ = this;
    added.parent_ = nullptr;
    roots_.push_back(std::move(root));
    added.RefreshHierarchy();
}

std::unique_ptr<GameObject> SceneRoots::Remove(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    Engine::UpdateOrderChanged();
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->container_ = nullptr;
    return owned;
}

// Returns the root count when the object is not in this list.
size_t SceneRoots::IndexOf(const GameObject& root) const {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    return static_cast<size_t>(it - roots_.begin());
}

void SceneRoots::Move(GameObject& root, size_t index) {
    auto owned = Remove(root);
    if (!owned) return;
    owned->container_ = this;
    Engine::UpdateOrderChanged();
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. Larger
    // values append.
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<long>(index), std::move(owned));
}

}  // namespace engine
