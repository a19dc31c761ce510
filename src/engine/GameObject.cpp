#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/SceneRoots.h"

namespace engine {

GameObject::GameObject(std::string name, ObjectId reserved)
    : Object(reserved), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, each seeing a parent that still exists.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& created = *object;
    if (parent)
        parent->AddChild(std::move(object));
    else
        Engine::Get().DefaultRoots().Add(std::move(object));
    return created;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy();
    OnTransformChanged();
}

void GameObject::RefreshHierarchy() {
    // Flags first for the whole subtree, so that an Awake sees every object of its tree as live.
    UpdateFlags();
    RunLifecycle();
}

void GameObject::UpdateFlags() {
    Engine::UpdateOrderChanged();
    activeInHierarchy_ = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    inWorld_ = parent_ ? parent_->inWorld_ : (container_ && container_->inWorld());
    // Every subtree is kept consistent (copies too), so a child whose flags come out as they were has
    // nothing changed below it: under a child switched off by itself only a change of world reaches in.
    // A list that keeps most of its rows switched off is then as cheap to show or hide as its live rows.
    for (auto& child : children_)
        if (child->activeInHierarchy_ != (child->activeSelf_ && activeInHierarchy_) ||
            child->inWorld_ != inWorld_)
            child->UpdateFlags();
}

void GameObject::RunLifecycle() {
    // Refresh is a no-op for a component already in step with its object, and every component under a
    // child switched off itself is: it was not live before and is not now.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh(IsLive());
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->RunLifecycle();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    Engine::UpdateOrderChanged();
    added.Attach(*this);
    components_.push_back(std::move(component));
    added.Refresh(IsLive());
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& added = *child;
    added.parent_ = this;
    added.container_ = nullptr;
    children_.push_back(std::move(child));
    added.RefreshHierarchy();
    OnTransformChanged();
}

std::unique_ptr<GameObject> GameObject::Detach() {
    Engine::UpdateOrderChanged();
    if (parent_) {
        size_t index = parent_->children_.IndexOf(*this);
        assert(index < parent_->children_.size());
        auto owned = parent_->children_.take(index);
        GameObject* oldParent = parent_;
        parent_ = nullptr;
        oldParent->OnTransformChanged();
        return owned;
    }
    return container_ ? container_->Remove(*this) : nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ && (parent || container_ == &Engine::Get().ActiveRoots())) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    auto self = Detach();
    if (!self) return;
    if (parent)
        parent->AddChild(std::move(self));
    else
        Engine::Get().ActiveRoots().Add(std::move(self));
}

size_t GameObject::GetSiblingIndex() const {
    if (parent_) return parent_->children_.IndexOf(*this);
    return container_ ? container_->IndexOf(*this) : 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) {
        if (container_) container_->Move(*this, index);
        return;
    }
    auto& siblings = parent_->children_;
    size_t from = GetSiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    Engine::UpdateOrderChanged();
    auto owned = siblings.take(from);
    siblings.insert(index, std::move(owned));
    parent_->OnTransformChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->children_.size() - 1 : SIZE_MAX); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == step) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void GameObject::OnTransformChanged() {
    if (Engine::Exists()) Engine::Get().NotifyTransformChanged(*this);
}

}  // namespace engine
