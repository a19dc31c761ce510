#pragma once
// Keeps layout up to date without redoing it every frame. A change that can affect layout (a transform,
// activation, children added, removed or reordered, a layout setting, a text) marks the nearest layout
// root: the changed object, or the highest ancestor reached through parents with a layout group or a
// content size fitter. LateUpdate lays out each marked root once, parents before children. A layout group
// or fitter stretched over its parent is also marked when its size changed since it was last laid out (its
// parent was resized); one whose anchors meet only changes size through its own placement, which marks it.
// Positions and sizes the layout itself writes mark nothing, so a frame with nothing marked does no layout.
// Fields that callers write directly (text settings, sprites) are compared at the start of LateUpdate.
//
// Within a marked root only what changed is laid out again. Each change also flags the layout groups above
// it as out of date, on the way up (a change of an object's own placement or activation flags its parent's
// groups, not its own). A group that is not flagged, has the same children, the same size and the same
// font generation as when it was last laid out is a finished block: its totals stand and nothing under it
// is visited. So a keystroke that shows other rows of a list places the rows again without laying out
// their insides, and scrolling a list's content lays out nothing at all.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine::ui {

class ContentSizeFitter;
class LayoutGroup;

class LayoutSystem final : public EngineSystem {
public:
    LayoutSystem();
    ~LayoutSystem() override;
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    // The layout system of the running engine, or nullptr when none is installed.
    static LayoutSystem* Find();

    void LateUpdate() override;
    // Inline: layout's own writes arrive here by the thousand while it rebuilds, and change nothing.
    void TransformChanged(GameObject& object) override {
        if (!rebuilding_) Mark(object, true);
    }

    // What MarkLayoutDirty does.
    void MarkDirty(GameObject& object);
    // A layout group or fitter on `object` came back on with its object; what LayoutPresence reports.
    void ControllerReturned(GameObject& object);
    // Lays out `root` and everything it controls now, finished blocks included, as if it were a marked
    // root of a tree whose every part changed: for callers that changed what layout reads without telling.
    void ForceRebuild(GameObject& root);

    bool isRebuilding() const { return rebuilding_; }
    // Roots laid out since the system was created.
    uint64_t rebuildCount() const { return rebuildCount_; }
    size_t dirtyCount() const { return dirty_.size(); }

private:
    struct Parts {
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        bool element = false;
    };
    // An object a rebuild visits, in pre-order: children follow their parent.
    struct Node {
        GameObject* object;
        LayoutGroup* group;
        ContentSizeFitter* fitter;
        bool controls;  // reached by the top-down pass, which runs its fitter and group
        bool finished;  // a block laid out before and unchanged since: its descendants are not in the list
    };
    enum class Reach { Incremental, Everything };
    static Parts Inspect(const GameObject& object);
    static bool HasLiveController(const GameObject& object);

    // Keeps `controller` in `tracked` while it is stretched, so that a resize of its parent is noticed.
    template <class T>
    static void Track(std::vector<Ref<T>>& tracked, T& controller);
    template <class T>
    static void Untrack(std::vector<Ref<T>>& tracked, size_t index);
    template <class T>
    void MarkResized(std::vector<Ref<T>>& tracked);
    // Flags the groups from `object` (or from its parent) up as out of date and marks the root above it.
    void Mark(GameObject& object, bool fromParent);
    void Queue(GameObject& root);
    void RebuildDirty();
    void Rebuild(GameObject& root, Reach reach);
    void Collect(GameObject& object, bool isRoot, bool parentControls, Reach reach, std::vector<Node>& nodes);
    bool IsFinished(const LayoutGroup& group, const GameObject& object) const;
    static void Calculate(const std::vector<Node>& nodes, size_t begin, size_t end, Axis axis);
    void Control(const std::vector<Node>& nodes, size_t begin, size_t end, Axis axis);
    // Lays out the insides of the finished blocks whose size along `axis` changed in the last Control.
    void Expand(std::vector<Node>& nodes, Axis axis);
    void Record(const std::vector<Node>& nodes);

    std::vector<Ref<GameObject>> dirty_;
    std::unordered_set<uint64_t> dirtyIds_;
    std::vector<Ref<LayoutGroup>> groups_;
    std::vector<Ref<ContentSizeFitter>> fitters_;
    std::vector<Node> spareNodes_;  // keeps its capacity from one rebuild to the next
    bool rebuilding_ = false;
    bool warnedUnsettled_ = false;
    uint64_t rebuildCount_ = 0;
    uint64_t fonts_ = 0;  // the font generation of the rebuild under way
};

}  // namespace engine::ui
