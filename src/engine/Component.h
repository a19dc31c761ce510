#pragma once
// A Component is owned by one GameObject and follows its lifecycle:
//   Awake     once, when its object is first active in a loaded scene (at creation if it already is);
//   OnEnable  each time it becomes active and enabled;
//   Start     once, at the start of the first frame's update phase after it became active and enabled;
//   Update    every frame while active and enabled;
//   OnDisable when it stops being active and enabled (its routines stop then);
//   OnDestroy when it is destroyed, if Awake ran.
// Every concrete component declares ENGINE_COMPONENT(ClassName) so that clones copy it by its copy
// constructor; Refs among its fields are re-pointed by the clone.

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;

// The address that names a concrete component class (see Component::TypeTag).
template <class T>
inline constexpr char kTypeTag = 0;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::string_view TypeName() const = 0;
    // One address per concrete class: a cheap exact-type test where a cast would compare type names.
    virtual const void* TypeTag() const = 0;
    // Whether the class has an Update of its own; the frame skips the others.
    virtual bool HasUpdate() const = 0;

    GameObject& gameObject() const { return *owner_; }
    RectTransform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    void Attach(GameObject& owner) { owner_ = &owner; }
    // Brings the component in line with whether its object is live (active in a loaded scene).
    void Refresh(bool objectLive);
    void RunStart();
    void RunUpdate() { Update(); }
    void RunDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine

#define ENGINE_COMPONENT(T)                                                                            \
public:                                                                                                \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<T>(*this); } \
    std::string_view TypeName() const override { return #T; }                                          \
    const void* TypeTag() const override { return &::engine::kTypeTag<T>; }                            \
    bool HasUpdate() const override {                                                                  \
        return !std::is_same_v<decltype(&T::Update), void (::engine::Component::*)()>;                 \
    }                                                                                                  \
                                                                                                       \
private:
