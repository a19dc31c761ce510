#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

// The child list and bookkeeping start fresh: a copied trackIndex_ would name the source's slot in
// the LayoutSystem, and rectChildren_ would point at the source's children. With stale_ true, the
// copy is not mistaken for a finished block.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other),
      ILayoutElement(other),
      padding_(other.padding_),
      childAlignment_(other.childAlignment_),
      totalMin_(other.totalMin_),
      totalPreferred_(other.totalPreferred_),
      totalFlexible_(other.totalFlexible_) {}

void LayoutGroup::SetPadding(const RectOffset& padding) { SetProperty(padding_, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

void LayoutGroup::CalculateLayoutInput(Axis axis) {
    if (axis == Axis::Horizontal) {
        const auto& children = gameObject().children();
        rectChildren_.clear();
        // One block at the largest size it can take: a row's groups are new on every fill of a list.
        rectChildren_.reserve(children.size());
        for (auto& child : children)
            if (!LayoutUtility::IsLeftOut(*child)) rectChildren_.push_back(child.get());
    }
    CalculateAlong(axis);
}

LayoutSizes LayoutGroup::GetLayoutSizes(Axis axis) const {
    return {Along(totalMin_, axis), Along(totalPreferred_, axis), Along(totalFlexible_, axis)};
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        Axis axis) {
    SetAlong(totalMin_, axis, totalMin);
    SetAlong(totalPreferred_, axis, totalPreferred);
    SetAlong(totalFlexible_, axis, totalFlexible);
}

float LayoutGroup::GetTotalMinSize(Axis axis) const { return Along(totalMin_, axis); }
float LayoutGroup::GetTotalPreferredSize(Axis axis) const { return Along(totalPreferred_, axis); }
float LayoutGroup::GetTotalFlexibleSize(Axis axis) const { return Along(totalFlexible_, axis); }

float LayoutGroup::GetAlignmentOnAxis(Axis axis) const {
    int anchor = static_cast<int>(childAlignment_);
    int step = axis == Axis::Horizontal ? anchor % 3 : anchor / 3;  // column or row of the 3x3 grid
    return static_cast<float>(step) * 0.5f;
}

float LayoutGroup::GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
    return GetStartOffset(axis, requiredSpaceWithoutPadding, Along(SizeOf(transform()), axis));
}

float LayoutGroup::GetStartOffset(Axis axis, float requiredSpaceWithoutPadding, float availableSpace) const {
    bool horizontal = axis == Axis::Horizontal;
    float requiredSpace = requiredSpaceWithoutPadding +
                          static_cast<float>(horizontal ? padding_.horizontal() : padding_.vertical());
    // Negative when the content does not fit, so centred content overflows on both sides. With 100
    // available, padding 10 and 20 and content 50, the surplus is 20 and centred content starts at
    // 10 + 10 = 20.
    float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(horizontal ? padding_.left : padding_.top) +
           surplusSpace * GetAlignmentOnAxis(axis);
}

namespace {

// Children hang from the top-left corner.
constexpr Vector2 kTopLeft{0, 1};

// The anchored position that puts a child of `size` `pos` units from the left (top) edge along `axis`.
Vector2 PlacedAt(const RectTransform& t, Axis axis, float pos, float size, float scaleFactor) {
    float pivot = Along(t.pivot(), axis);
    Vector2 anchored = t.anchoredPosition();
    SetAlong(anchored, axis,
             axis == Axis::Horizontal ? pos + size * pivot * scaleFactor
                                      : -pos - size * (1 - pivot) * scaleFactor);
    return anchored;
}

}  // namespace

// Writes only what changes, so an unchanged layout stays quiet.
void LayoutGroup::SetChildAlongAxis(GameObject& child, Axis axis, float pos, float size,
                                    float scaleFactor) const {
    RectTransform& t = child.transform();
    Vector2 sizeDelta = t.sizeDelta();
    SetAlong(sizeDelta, axis, size);
    t.Place(kTopLeft, kTopLeft, PlacedAt(t, axis, pos, size, scaleFactor), sizeDelta);
}

void LayoutGroup::SetChildPositionAlongAxis(GameObject& child, Axis axis, float pos,
                                            float scaleFactor) const {
    RectTransform& t = child.transform();
    t.Place(kTopLeft, kTopLeft, PlacedAt(t, axis, pos, Along(t.sizeDelta(), axis), scaleFactor),
            t.sizeDelta());
}

// Also while it is off: a setting changed inside an inactive row must be seen when the row comes back.
void LayoutGroup::SetDirty() { MarkLayoutDirty(gameObject()); }

// True because a group returning with its object may have to lay out its children again.
void LayoutGroup::OnEnable() { presence_.Enabled(*this, true); }

void LayoutGroup::OnDisable() {
    rectChildren_.clear();
    presence_.Disabled(*this);
}

}  // namespace engine::ui
