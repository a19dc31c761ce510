#include "engine/ui/LayoutSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontMetrics.h"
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

void LayoutSystem::MarkDirty(GameObject& object) { Mark(object, false); }

void LayoutSystem::Mark(GameObject& object, bool fromParent) {
    if (rebuilding_) return;
    // Groups are flagged whether or not they are live: a change inside an inactive row must still be
    // seen when the row comes back. The walk ends at the first object that lays nothing out, since layout
    // cannot reach through it.
    if (!fromParent)
        for (auto& component : object.components())
            if (LayoutGroup* group = LayoutUtility::AsGroup(*component)) group->stale_ = true;
    GameObject* root = &object;
    bool chainLive = true;
    for (GameObject* p = object.parent(); p; p = p->parent()) {
        bool controller = false, live = false;
        for (auto& component : p->components()) {
            bool controls = false;
            LayoutGroup* group = LayoutUtility::AsController(*component, controls);
            if (!controls) continue;
            controller = true;
            live = live || component->IsActiveAndEnabled();
            if (group) group->stale_ = true;
        }
        if (!controller) break;
        chainLive = chainLive && live;
        if (chainLive) root = p;
    }
    if (root == &object && !HasLiveController(object)) return;
    Queue(*root);
}

void LayoutSystem::ControllerReturned(GameObject& object) {
    if (rebuilding_) return;
    // Under a live controller the object's activation marked the root above both already.
    if (object.parent() && HasLiveController(*object.parent())) return;
    if (HasLiveController(object)) Queue(object);
}

void LayoutSystem::Queue(GameObject& root) {
    // Filling a list marks the same root once per row; the last one answers most of them.
    if (!dirty_.empty() && dirty_.back().Id() == root.Id()) return;
    if (dirtyIds_.insert(Key(root.Id())).second) dirty_.emplace_back(&root);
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
        if (SizeOf(controller->transform()) != controller->laidOutSize_) Mark(controller->gameObject(), true);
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
        if (GameObject* root = ref.Get()) Rebuild(*root, Reach::Incremental);
}

void LayoutSystem::ForceRebuild(GameObject& root) {
    Rebuild(root, Reach::Everything);
    if (dirtyIds_.erase(Key(root.Id())) > 0)
        std::erase_if(dirty_, [&](const Ref<GameObject>& ref) { return ref.Id() == root.Id(); });
}

void LayoutSystem::Rebuild(GameObject& root, Reach reach) {
    bool wasRebuilding = std::exchange(rebuilding_, true);
    std::vector<Node> nodes = std::move(spareNodes_);  // a nested rebuild gets a fresh list
    nodes.clear();
    fonts_ = FontMetrics::Generation();
    try {
        Collect(root, true, true, reach, nodes);
        // Widths before heights: a wrapped text knows its width before it reports its height. A finished
        // block's widths do not depend on its own size, so its insides wait until its width is known. The
        // horizontal totals are in place once Collect returns.
        Control(nodes, 0, nodes.size(), Axis::Horizontal);
        Expand(nodes, Axis::Horizontal);
        Calculate(nodes, 0, nodes.size(), Axis::Vertical);
        Control(nodes, 0, nodes.size(), Axis::Vertical);
        Expand(nodes, Axis::Vertical);
        Record(nodes);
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

bool LayoutSystem::IsFinished(const LayoutGroup& group, const GameObject& object) const {
    if (group.stale_ || group.laidOutFonts_ != fonts_) return false;
    // Children added, removed or reordered are reported as a change of this object's own transform,
    // which leaves its flag alone; comparing the list finds them.
    const auto& children = object.children();
    const auto& before = group.laidOutChildren_;
    if (children.size() != before.size()) return false;
    for (size_t i = 0; i < before.size(); ++i)
        if (children[i]->Id() != before[i]) return false;
    return true;
}

void LayoutSystem::Collect(GameObject& object, bool isRoot, bool parentControls, Reach reach,
                           std::vector<Node>& nodes) {
    if (!object.activeInHierarchy()) return;
    Parts parts = Inspect(object);
    // Below an object that reports nothing, layout cannot reach up to this tree: such subtrees are roots
    // of their own.
    if (!isRoot && !parts.element && !parts.fitter) return;
    // The top-down pass goes on only through objects that lay something out.
    bool controls = parentControls && (isRoot || parts.group || parts.fitter);
    bool finished =
        reach == Reach::Incremental && controls && parts.group && IsFinished(*parts.group, object);
    nodes.push_back({&object, parts.group, parts.fitter, controls, finished});
    if (finished) return;
    for (auto& child : object.children()) Collect(*child, false, controls, reach, nodes);
    // The horizontal totals on the way back up, children before their parent, while the object is still
    // in the cache from the look at its components.
    if (parts.group) parts.group->CalculateLayoutInput(Axis::Horizontal);
}

void LayoutSystem::Calculate(const std::vector<Node>& nodes, size_t begin, size_t end, Axis axis) {
    // Bottom-up: in reverse pre-order every object comes after all of its descendants.
    for (size_t i = end; i-- > begin;) {
        const Node& node = nodes[i];
        if (node.group && !node.finished) node.group->CalculateLayoutInput(axis);
    }
}

void LayoutSystem::Control(const std::vector<Node>& nodes, size_t begin, size_t end, Axis axis) {
    for (size_t i = begin; i < end; ++i) {
        const Node& node = nodes[i];
        if (!node.controls) continue;
        // An object sizes itself before it places its children inside that size.
        if (node.fitter) node.fitter->SetLayout(axis);
        if (node.finished) continue;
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

void LayoutSystem::Expand(std::vector<Node>& nodes, Axis axis) {
    auto resized = [axis](const Node& node) {
        return node.finished &&
               Along(SizeOf(node.object->transform()), axis) != Along(node.group->laidOutSize_, axis);
    };
    if (std::none_of(nodes.begin(), nodes.end(), resized)) return;
    std::vector<Node> merged;
    merged.reserve(nodes.size());
    std::vector<std::pair<size_t, size_t>> blocks;
    for (const Node& node : nodes) {
        merged.push_back(node);
        if (!resized(node)) continue;
        size_t begin = merged.size() - 1;
        merged.back().finished = false;
        for (auto& child : node.object->children()) Collect(*child, false, true, Reach::Everything, merged);
        blocks.emplace_back(begin, merged.size());
    }
    nodes = std::move(merged);
    // A block that changed width is laid out along the other axis with everything else; one that changed
    // height only has to catch up on its own.
    for (auto [begin, end] : blocks) {
        Calculate(nodes, begin, begin + 1, Axis::Horizontal);  // Collect did the insides
        Control(nodes, begin, end, Axis::Horizontal);
        if (axis == Axis::Horizontal) continue;
        Calculate(nodes, begin, end, Axis::Vertical);
        Control(nodes, begin, end, Axis::Vertical);
    }
}

void LayoutSystem::Record(const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
        if (!node.group || !node.controls || node.finished) continue;
        LayoutGroup& group = *node.group;
        group.stale_ = false;
        group.laidOutFonts_ = fonts_;
        group.laidOutChildren_.clear();
        group.laidOutChildren_.reserve(node.object->children().size());
        for (auto& child : node.object->children()) group.laidOutChildren_.push_back(child->Id());
    }
}

void LayoutPresence::Enabled(Component& component, bool controller) {
    LayoutSystem* system = LayoutSystem::Find();
    if (std::exchange(offWithObject_, false)) {
        if (controller && system) system->ControllerReturned(component.gameObject());
        return;
    }
    if (system) system->TransformChanged(component.gameObject());
}

void LayoutPresence::Disabled(Component& component) {
    // Still enabled and its object no longer live: it went with its object. (A removed component is
    // still enabled too, but its object is live.)
    offWithObject_ = component.enabled() && !component.gameObject().IsLive();
    if (offWithObject_) return;
    if (LayoutSystem* system = LayoutSystem::Find()) system->TransformChanged(component.gameObject());
}

}  // namespace engine::ui
