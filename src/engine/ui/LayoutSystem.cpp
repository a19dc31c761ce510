#include "engine/ui/LayoutSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInputWatch.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {
namespace {

// One engine runs at a time, and its systems live as long as it does.
LayoutSystem* current = nullptr;

// A layout that changes its own input (a size that depends on a position) could go on forever.
constexpr int kMaxPassesPerFrame = 4;

uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

void MarkLayoutDirty(GameObject& object) {
    if (current) current->MarkDirty(object);
}

LayoutSystem::LayoutSystem() { current = this; }

LayoutSystem::~LayoutSystem() {
    if (current == this) current = nullptr;
}

LayoutSystem* LayoutSystem::Find() { return current; }

LayoutSystem::Parts LayoutSystem::Inspect(const GameObject& object) {
    Parts parts;
    for (auto& component : object.components()) {
        if (!LayoutUtility::Participates(*component)) continue;
        if (LayoutGroup* group = LayoutUtility::AsGroup(*component)) {
            if (!parts.group) parts.group = group;
            parts.element = true;
        } else if (ContentSizeFitter* fitter = LayoutUtility::AsFitter(*component)) {
            if (!parts.fitter) parts.fitter = fitter;
        } else if (!parts.element && LayoutUtility::AsElement(*component)) {
            parts.element = true;
        }
    }
    return parts;
}

bool LayoutSystem::HasLiveController(const GameObject& object) {
    for (auto& component : object.components())
        if (LayoutUtility::IsController(*component) && component->IsActiveAndEnabled()) return true;
    return false;
}

void LayoutSystem::TransformChanged(GameObject& object) { MarkDirty(object); }

void LayoutSystem::MarkDirty(GameObject& object) {
    if (rebuilding_) return;
    GameObject* root = &object;
    for (GameObject* p = object.parent(); p && HasLiveController(*p); p = p->parent()) root = p;
    if (root == &object && !HasLiveController(object)) return;
    // Filling a list marks the same root once per enabled component; the last one answers most of them.
    if (!dirty_.empty() && dirty_.back().Id() == root->Id()) return;
    if (dirtyIds_.insert(Key(root->Id())).second) dirty_.emplace_back(root);
}

template <class T>
void LayoutSystem::Track(std::vector<Ref<T>>& tracked, T& controller) {
    const RectTransform& t = controller.transform();
    bool stretched = t.anchorMin() != t.anchorMax();
    if (stretched && controller.trackIndex_ < 0) {
        controller.trackIndex_ = static_cast<long>(tracked.size());
        tracked.emplace_back(&controller);
    } else if (!stretched && controller.trackIndex_ >= 0) {
        Untrack(tracked, static_cast<size_t>(controller.trackIndex_));
    }
}

template <class T>
void LayoutSystem::Untrack(std::vector<Ref<T>>& tracked, size_t index) {
    if (T* leaving = tracked[index].Get()) leaving->trackIndex_ = -1;
    tracked[index] = tracked.back();
    tracked.pop_back();
    if (index < tracked.size())
        if (T* moved = tracked[index].Get()) moved->trackIndex_ = static_cast<long>(index);
}

template <class T>
void LayoutSystem::MarkResized(std::vector<Ref<T>>& tracked) {
    for (size_t i = 0; i < tracked.size();) {
        T* controller = tracked[i].Get();
        // Tracked again when it is next laid out.
        if (!controller || !controller->IsActiveAndEnabled()) {
            Untrack(tracked, i);
            continue;
        }
        if (SizeOf(controller->transform()) != controller->laidOutSize_) MarkDirty(controller->gameObject());
        ++i;
    }
}

void LayoutSystem::LateUpdate() {
    LayoutInputWatch::CheckAll();
    for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
        MarkResized(groups_);
        MarkResized(fitters_);
        if (dirty_.empty()) return;
        RebuildDirty();
    }
    if (!warnedUnsettled_) {
        warnedUnsettled_ = true;
        Log::Warning("layout did not settle within one frame; it goes on next frame");
    }
}

void LayoutSystem::RebuildDirty() {
    auto marked = std::move(dirty_);
    dirty_.clear();
    dirtyIds_.clear();
    std::vector<std::pair<int, Ref<GameObject>>> roots;
    roots.reserve(marked.size());
    for (auto& ref : marked)
        if (GameObject* root = ref.Get(); root && root->IsLive()) roots.emplace_back(Depth(*root), ref);
    // Parents first: a child root's size may come from its parent's layout.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, ref] : roots)
        if (GameObject* root = ref.Get()) Rebuild(*root);
}

void LayoutSystem::ForceRebuild(GameObject& root) {
    Rebuild(root);
    if (dirtyIds_.erase(Key(root.Id())) > 0)
        std::erase_if(dirty_, [&](const Ref<GameObject>& ref) { return ref.Id() == root.Id(); });
}

void LayoutSystem::Rebuild(GameObject& root) {
    bool wasRebuilding = std::exchange(rebuilding_, true);
    std::vector<Node> nodes = std::move(spareNodes_);  // a nested rebuild gets a fresh list
    nodes.clear();
    try {
        Collect(root, true, true, nodes);
        // Widths before heights: a wrapped text knows its width before it reports its height.
        Calculate(nodes, Axis::Horizontal);
        Control(nodes, Axis::Horizontal);
        Calculate(nodes, Axis::Vertical);
        Control(nodes, Axis::Vertical);
    } catch (const std::exception& e) {
        Log::Error("layout of " + root.Path() + " failed: " + e.what());
    } catch (...) {
        Log::Error("layout of " + root.Path() + " failed");
    }
    for (const Node& node : nodes)
        if (node.group) node.group->rectChildren_.clear();
    spareNodes_ = std::move(nodes);
    rebuilding_ = wasRebuilding;
    ++rebuildCount_;
}

void LayoutSystem::Collect(GameObject& object, bool isRoot, bool parentControls, std::vector<Node>& nodes) {
    if (!object.activeInHierarchy()) return;
    Parts parts = Inspect(object);
    // Below an object that reports nothing, layout cannot reach up to this tree: such subtrees are roots
    // of their own.
    if (!isRoot && !parts.element && !parts.fitter) return;
    // The top-down pass goes on only through objects that lay something out.
    bool controls = parentControls && (isRoot || parts.group || parts.fitter);
    nodes.push_back({&object, parts.group, parts.fitter, controls});
    for (auto& child : object.children()) Collect(*child, false, controls, nodes);
}

void LayoutSystem::Calculate(const std::vector<Node>& nodes, Axis axis) {
    // Bottom-up: in reverse pre-order every object comes after all of its descendants.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->group) it->group->CalculateLayoutInput(axis);
}

void LayoutSystem::Control(const std::vector<Node>& nodes, Axis axis) {
    for (const Node& node : nodes) {
        if (!node.controls) continue;
        // An object sizes itself before it places its children inside that size.
        if (node.fitter) node.fitter->SetLayout(axis);
        if (node.group) node.group->SetLayout(axis);
        if (axis == Axis::Vertical) {
            Vector2 size = SizeOf(node.object->transform());
            if (node.fitter) {
                node.fitter->laidOutSize_ = size;
                Track(fitters_, *node.fitter);
            }
            if (node.group) {
                node.group->laidOutSize_ = size;
                Track(groups_, *node.group);
            }
        }
    }
}

}  // namespace engine::ui
