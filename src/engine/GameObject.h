#pragma once
// A GameObject is a named node of the object tree: an active flag, a parent, ordered children, a
// RectTransform and its components. A parent owns its children; an object owns its components.
// An object is live when it and all its ancestors are active and its root belongs to a loaded scene or to the
// persistent roots; only live objects run their components' lifecycle. Templates are trees that are not
// live; Instantiate copies them into a scene.

#include <boost/container/small_vector.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/ChildList.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {

class SceneRoots;

class GameObject final : public Object {
public:
    // Without a parent the object becomes a root of the scene being built, else of the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool IsLive() const { return activeInHierarchy_ && inWorld_; }
    bool IsInWorld() const { return inWorld_; }
    bool IsDestroyPending() const { return destroyPending_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of the active scene). The local placement is kept.
    void SetParent(GameObject* parent);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const ChildList& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    GameObject* root();

    // Descendant by child path ("Header/Text"); nullptr when any step is missing.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, joined by "/".
    std::string Path() const;

    RectTransform& transform() { return transform_; }
    const RectTransform& transform() const { return transform_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroyed_) found.push_back(t);
        return found;
    }
    // A final class has no subclasses, so its exact type is the whole test.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return c->TypeTag() == &kTypeTag<T> ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Most objects carry one to three components; kept inside the object, they cost no block of their own.
    using ComponentList = boost::container::small_vector<std::unique_ptr<Component>, 3>;
    const ComponentList& components() const { return components_; }

    // Called by RectTransform on every change; layout listens through the engine.
    void OnTransformChanged();

private:
    friend class Engine;
    friend class SceneRoots;
    friend class Component;
    explicit GameObject(std::string name, ObjectId reserved = {});

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) found.push_back(t);
        for (auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> Detach();
    // Recomputes the cached flags from the parent (or the root container) and runs the lifecycle
    // transitions of this subtree.
    void RefreshHierarchy();
    void UpdateFlags();
    void RunLifecycle();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inWorld_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    SceneRoots* container_ = nullptr;  // set on roots only
    RectTransform transform_;
    // Components are declared before children so that children die first.
    ComponentList components_;
    ChildList children_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
