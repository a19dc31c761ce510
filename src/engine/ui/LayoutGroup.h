#pragma once
// Base of the components that place and size the children of their object. A group reports the totals of
// its children as its own layout sizes (priority 0), so groups nest. The LayoutSystem drives it, per axis,
// horizontal first: CalculateLayoutInput (bottom-up, children before parents), then SetLayout (top-down).
// Inactive children and children whose LayoutElement asks to be ignored are left out. A child the group
// places is anchored at the group's top-left corner, as all positions are measured from there.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/TextLayout.h"  // TextAnchor

namespace engine::ui {

// Inner margins in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    // Gathers the children to lay out (on the horizontal pass) and computes the totals along `axis`.
    void CalculateLayoutInput(Axis axis);
    // Places and sizes the children along `axis`, from the totals of the last calculation.
    virtual void SetLayout(Axis axis) = 0;

    LayoutSizes GetLayoutSizes(Axis axis) const override;

protected:
    virtual void CalculateAlong(Axis axis) = 0;

    // The children taking part, valid between CalculateLayoutInput(Horizontal) and the end of the rebuild.
    const std::vector<GameObject*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, Axis axis);
    float GetTotalMinSize(Axis axis) const;
    float GetTotalPreferredSize(Axis axis) const;
    float GetTotalFlexibleSize(Axis axis) const;
    // 0 at the left (top) edge, 0.5 centred, 1 at the right (bottom) edge.
    float GetAlignmentOnAxis(Axis axis) const;
    // Where content of `requiredSpaceWithoutPadding` starts, from the left (top) edge, after alignment.
    float GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
    // The same, given this group's size along `axis` (which costs a walk up the tree to compute).
    float GetStartOffset(Axis axis, float requiredSpaceWithoutPadding, float availableSpace) const;
    // Places `child` `pos` units from the left (top) edge of this rectangle; with `size` it also sizes it.
    // A scale factor stands for the child's local scale when the group takes scale into account.
    void SetChildAlongAxis(GameObject& child, Axis axis, float pos, float size, float scaleFactor = 1) const;
    void SetChildPositionAlongAxis(GameObject& child, Axis axis, float pos, float scaleFactor = 1) const;

    // Marks this group and the layout it belongs to for the next rebuild.
    void SetDirty();
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutSystem;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
    std::vector<GameObject*> rectChildren_;
    // Bookkeeping of the LayoutSystem; never copied.
    Vector2 laidOutSize_{-1, -1};
    long trackIndex_ = -1;
    bool stale_ = true;          // something it depends on changed since it was last laid out
    uint64_t laidOutFonts_ = 0;  // the font generation it was laid out with
    std::vector<ObjectId> laidOutChildren_;
    LayoutPresence presence_;
};

}  // namespace engine::ui
