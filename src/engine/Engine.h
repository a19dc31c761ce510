#pragma once
// The run time: one Engine per process (tests make one per test). It owns the loaded scene, the persistent
// roots, the template store, time, input, preferences, application services, the routine scheduler and the
// plugged-in systems, and runs one frame per Tick:
//   time -> systems' FrameBegin -> input dispatch -> Start and Update -> routines -> LateUpdate (layout)
//   -> deferred destroys -> pending scene load -> preferences flush.
// The host renders after Tick, and only when the frame changed what is visible (TakeVisibleChange); between
// frames it may sleep for SecondsUntilDue, or until WakeFromAnyThread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SceneRoots.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace engine {

struct EngineConfig {
    std::string preferencesPath;  // empty: preferences live in memory only
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    void Tick(double unscaledDeltaSeconds, FrameInput input = {});

    Time& time() { return time_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    Preferences& preferences() { return *preferences_; }
    Application& application() { return application_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }

    SceneRoots& ActiveRoots() { return *active_; }
    SceneRoots& PersistentRoots() { return persistent_; }
    // Where GameObject::Create puts a root: the tree being built, else the active scene.
    SceneRoots& DefaultRoots() { return building_ ? *building_ : *active_; }
    // Runs `build` with new roots going into `target`; objects built there wake when `target` is in the
    // world.
    void BuildInto(SceneRoots& target, const std::function<void()>& build);

    // Keeps a root object (or the root of `object`) across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // Deep copy of `original` under `parent` (nullptr: a root of the active scene), keeping its local
    // placement. References inside the copied tree point at the copies.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

    // Visits the roots in drawing order: the active scene's, then the persistent ones.
    void ForEachRoot(const std::function<void(GameObject&)>& visit);
    // The first component of type T on a live object (or any object with includeInactive), depth first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachRoot([&](GameObject& root) {
            if (!found) found = root.GetComponentInChildren<T>(includeInactive);
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        ForEachRoot([&](GameObject& root) {
            for (T* t : root.GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
        });
        return found;
    }
    // A live object by full path from its root ("Canvas/Header/Text").
    GameObject* FindByPath(std::string_view path);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The engine's system of type T, added first when it has none.
    template <class T>
    T& EnsureSystem() {
        if (T* present = GetSystem<T>()) return *present;
        return AddSystem<T>();
    }

    // Internal hooks used by GameObject and Component.
    void QueueStart(Component& component) { pendingStart_.emplace_back(&component); }
    void NotifyTransformChanged(GameObject& object);
    // Called on every change that can alter which components update, or in what order: activation, a
    // parent, a sibling order, enabling, starting, adding or destroying. A frame after none reuses the
    // update list of the frame before instead of walking the whole tree.
    static void UpdateOrderChanged() {
        ++updateOrderVersion_;
        ++visibleVersion_;
    }

    // Called on every change that can alter a drawn pixel: a transform, a graphic, a text, a layout, an
    // animation step, the caret. A frame after none draws nothing.
    static void VisibleChanged() { ++visibleVersion_; }
    // Whether anything visible changed since the last call: the host draws the frame when it did.
    bool TakeVisibleChange() { return std::exchange(drawnVersion_, visibleVersion_) != visibleVersion_; }
    // Something drawn changes by itself at `unscaledTime` (a caret blinking): that frame counts as changed.
    void ChangesVisiblyAt(double unscaledTime) {
        visibleDeadline_ = std::min(visibleDeadline_, unscaledTime);
    }
    // Real seconds until the engine has work due: 0 for the next frame, infinity when only input, a wake-up
    // or the systems can bring any.
    double SecondsUntilDue() const;
    // Safe from any thread: asks the host to run a frame soon (a network answer arrived).
    static void WakeFromAnyThread() {
        if (auto wake = wakeHandler_.load()) wake();
    }
    static void SetWakeHandler(void (*wake)()) { wakeHandler_.store(wake); }

private:
    void RunStarts();
    void RunUpdates();
    void ApplyDestroys();
    void ApplySceneLoad();
    void TearDown(GameObject& object);
    void CollectUpdatable(GameObject& object);
    static void ReserveCloneIds(const GameObject& object, CloneScope& scope);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& from, CloneScope& scope,
                                                bool parentActive = true);

    // Declared first so that it outlives every object whose components stop their routines on the way out.
    Time time_;
    RoutineScheduler routines_;
    Input input_;
    std::unique_ptr<Preferences> preferences_;
    Application application_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> updatable_;  // in tree order, as of updateOrderVersion_ == collectedVersion_
    static inline uint64_t updateOrderVersion_ = 0;
    static inline uint64_t visibleVersion_ = 1;
    static inline std::atomic<void (*)()> wakeHandler_{nullptr};
    uint64_t drawnVersion_ = 0;
    double visibleDeadline_ = std::numeric_limits<double>::infinity();
    uint64_t collectedVersion_ = ~uint64_t{0};
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    Templates templates_;
    SceneRoots persistent_;
    std::unique_ptr<SceneRoots> active_;
    SceneRoots* building_ = nullptr;
};

}  // namespace engine
