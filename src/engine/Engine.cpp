/*
 * Drives one frame at a time and carries out changes to the object tree. Tick settles time and
 * input, runs systems, starts, updates and routines, and leaves queued destroys and the pending
 * scene load for the end, when no component loop is running. The queues and the update list hold
 * Refs that are resolved just before use, so an entry whose target has died is skipped.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/Guard.h"
#include "engine/Log.h"

namespace engine {
namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(const EngineConfig& config)
    : routines_(time_),
      preferences_(config.preferencesPath.empty() ? std::make_unique<Preferences>()
                                                  : std::make_unique<Preferences>(config.preferencesPath)),
      persistent_("DontDestroyOnLoad", true),
      active_(std::make_unique<SceneRoots>("", true)) {
    assert(!current && "one engine at a time");
    current = this;
}

Engine::~Engine() {
    // Components see a complete engine while they are torn down.
    while (!active_->roots().empty()) DestroyImmediate(*active_->roots().back());
    while (!persistent_.roots().empty()) DestroyImmediate(*persistent_.roots().back());
    // Saving comes after the teardown so that values written by an OnDestroy are kept too.
    preferences_->Save();
    // The members are destroyed after this point, when Exists() is already false and transform
    // notifications are dropped.
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Tick(double unscaledDeltaSeconds, FrameInput input) {
    float dt = static_cast<float>(std::max(0.0, unscaledDeltaSeconds));
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cap applies before the scale and leaves the unscaled clock alone: with a maximum of 0.25
    // and a scale of 2, a one-second stall moves time by 0.5 and unscaledTime by 1.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    if (time_.unscaledTime >= visibleDeadline_) {
        // The deadline fires once; ChangesVisiblyAt must be called again for the next change.
        visibleDeadline_ = std::numeric_limits<double>::infinity();
        VisibleChanged();
    }
    int width = static_cast<int>(input.screenSize.x), height = static_cast<int>(input.screenSize.y);
    if (width != application_.screenWidth() || height != application_.screenHeight()) VisibleChanged();
    application_.SetScreenSize(width, height);
    // Any pointer or key may hover, press or scroll something; telling which would cost more than a frame.
    if (input.pointerDown || input.scrollDelta != 0 || !input.touches.empty() || !input.text.empty() ||
        !input.keysPressed.empty() || input.pointerPosition != input_.pointerPosition() ||
        input.pointerPresent != input_.pointerPresent() || input_.pointerHeld())
        VisibleChanged();
    input_.BeginFrame(std::move(input));

    for (auto& system : systems_) system->FrameBegin();
    for (auto& system : systems_) system->HandleInput();
    // Starts go first because CollectUpdatable takes only started components; one started here can
    // get its first Update in the same frame.
    RunStarts();
    RunUpdates();
    routines_.Step();
    for (auto& system : systems_) system->LateUpdate();
    ApplyDestroys();
    ApplySceneLoad();
    preferences_->FlushIfDue(time_.unscaledTime);
}

double Engine::SecondsUntilDue() const {
    if (!pendingStart_.empty() || !destroyObjects_.empty() || !destroyComponents_.empty() ||
        scenes_.loadPending())
        return 0;
    // With no deadline set the difference stays infinite and drops out of the minimum; an overdue
    // one is negative and is raised to 0 below.
    double due = std::min(routines_.SecondsUntilDue(), visibleDeadline_ - time_.unscaledTime);
    for (auto& system : systems_) due = std::min(due, system->SecondsUntilDue());
    return std::max(0.0, due);
}

void Engine::RunStarts() {
    // Components enabled by a Start still start in this frame.
    while (!pendingStart_.empty()) {
        // Iterating over a separate batch lets a Start queue more components without invalidating
        // the loop; the outer loop then takes them.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch)
            if (Component* c = ref.Get()) c->RunStart();
        // Hand the buffer back, so that filling a long list does not regrow it from nothing every time.
        if (pendingStart_.empty()) {
            batch.clear();
            pendingStart_.swap(batch);
        }
    }
}

// Appends in depth-first order, a parent's components before its children's. It can stop at an
// object that is not live, since nothing below it can be live.
void Engine::CollectUpdatable(GameObject& object) {
    if (!object.IsLive()) return;
    for (auto& c : object.components_)
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->HasUpdate()) updatable_.emplace_back(c.get());
    for (auto& child : object.children_) CollectUpdatable(*child);
}

void Engine::RunUpdates() {
    if (collectedVersion_ != updateOrderVersion_) {
        // Recorded before the updates run, so a change made by an Update raises the version past
        // it and the next frame collects again.
        collectedVersion_ = updateOrderVersion_;
        updatable_.clear();
        ForEachRoot([&](GameObject& root) { CollectUpdatable(root); });
    }
    // A component disabled or destroyed by an earlier Update is skipped here and left out from next frame.
    for (auto& ref : updatable_) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) Guard(*c, "Update", [&] { c->RunUpdate(); });
    }
}

void Engine::BuildInto(SceneRoots& target, const std::function<void()>& build) {
    SceneRoots* previous = std::exchange(building_, &target);
    build();
    building_ = previous;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = object.root();
    if (root->container_ != active_.get()) return;
    persistent_.Add(active_->Remove(*root));
}

// Ids for the whole copy are set aside before the first component is cloned, so that a Ref can be
// pointed at a copy not made yet. CopyTree takes them back by order alone, so both walks must
// visit the same things: a Row with a Button and a child Label reserves Row, Button, Label.
void Engine::ReserveCloneIds(const GameObject& object, CloneScope& scope) {
    // In the order CopyTree makes the copies.
    scope.Reserve(object.Id());
    for (auto& c : object.components_)
        if (!c->destroyed_) scope.Reserve(c->Id());
    for (auto& child : object.children_) ReserveCloneIds(*child, scope);
}

std::unique_ptr<GameObject> Engine::CopyTree(const GameObject& from, CloneScope& scope, bool parentActive) {
    std::unique_ptr<GameObject> to(new GameObject(from.name_, scope.TakeReserved()));
    to->activeSelf_ = from.activeSelf_;
    // Consistent within the copy, out of any world, as the flag update on attaching expects: it does not
    // look under a child that is switched off unless its world changes.
    to->activeInHierarchy_ = from.activeSelf_ && parentActive;
    to->transform_.CopyPlacement(from.transform_);
    to->components_.reserve(from.components_.size());
    to->children_.reserve(from.children_.size());
    for (auto& c : from.components_) {
        if (c->destroyed_) continue;
        scope.SetNextCopyId(scope.TakeReserved());
        auto copy = c->Clone();
        // This sets the owner and nothing else; Awake waits until the finished tree is added to
        // its parent or roots.
        copy->Attach(*to);
        to->components_.push_back(std::move(copy));
    }
    for (auto& child : from.children_) {
        auto copy = CopyTree(*child, scope, to->activeInHierarchy_);
        copy->parent_ = to.get();
        to->children_.push_back(std::move(copy));
    }
    return to;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CloneScope scope;
    ReserveCloneIds(original, scope);
    auto copy = CopyTree(original, scope);
    GameObject& result = *copy;
    if (parent)
        parent->AddChild(std::move(copy));
    else
        DefaultRoots().Add(std::move(copy));
    return result;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) { destroyComponents_.emplace_back(&component); }

// Runs OnDestroy through the subtree, parents first, before DestroyImmediate frees it. The loops
// use indices and read the size again each time because OnDestroy may add components or children.
void Engine::TearDown(GameObject& object) {
    object.destroyPending_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->RunDestroy();
    for (size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
}

void Engine::DestroyImmediate(GameObject& object) {
    TearDown(object);
    // Detach hands over ownership from the parent or the root list; after the reset the caller's
    // reference dangles.
    auto owned = object.Detach();
    owned.reset();
}

void Engine::ApplyDestroys() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            c->RunDestroy();
            auto& list = c->owner_->components_;
            list.erase(
                std::remove_if(list.begin(), list.end(), [c](auto& owned) { return owned.get() == c; }),
                list.end());
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
    }
}

void Engine::ApplySceneLoad() {
    auto name = scenes_.TakePending();
    if (!name) return;
    auto next = std::make_unique<SceneRoots>(*name, false);
    // The new scene is built outside the world, so nothing in it wakes until the old scene has
    // been destroyed and the active name is set.
    BuildInto(*next, SceneManager::Builders().at(*name));
    while (!active_->roots().empty()) DestroyImmediate(*active_->roots().back());
    active_ = std::move(next);
    scenes_.SetActiveName(*name);
    active_->SetInWorld(true);
    // Listeners see the new objects awake but not started: their Start runs in the next Tick.
    scenes_.sceneLoaded.Invoke(*name, LoadSceneMode::Single);
}

void Engine::ForEachRoot(const std::function<void(GameObject&)>& visit) {
    for (size_t i = 0; i < active_->roots().size(); ++i) visit(*active_->roots()[i]);
    for (size_t i = 0; i < persistent_.roots().size(); ++i) visit(*persistent_.roots()[i]);
}

GameObject* Engine::FindByPath(std::string_view path) {
    // For "Canvas/Header/Text" the root name is "Canvas" and the rest "Header/Text"; without a
    // slash the rest is empty and Find returns the root itself.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    ForEachRoot([&](GameObject& root) {
        // ForEachRoot cannot stop early, so this test skips the roots after a match; a second root
        // of the same name is still tried when the first gave no live object.
        if (found || root.name() != rootName || !root.IsLive()) return;
        GameObject* candidate = root.Find(rest);
        if (candidate && candidate->IsLive()) found = candidate;
    });
    return found;
}

void Engine::NotifyTransformChanged(GameObject& object) {
    for (auto& system : systems_) system->TransformChanged(object);
}

}  // namespace engine
