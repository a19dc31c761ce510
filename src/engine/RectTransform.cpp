/*
 * Turns anchors, pivot, anchored position and size delta into rectangles and affine maps, and
 * turns requested offsets, sizes and positions back into those stored values. Nothing derived is
 * cached: a query reads the parent's rectangle or map when it needs it, walking up the tree as far
 * as necessary. The setters store values and then report through Changed(), so the owner hears of
 * the new placement only once it is complete.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on one axis flattens the map and leaves nothing to invert; the identity is
    // returned, which avoids a division by zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The inverse undoes the translation through the inverted matrix. For a scale of 2 and tx 10,
    // ia is 0.5 and the new tx is -5, so 14 maps back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copying its own placement onto itself is harmless
RectTransform& RectTransform::operator=(const RectTransform& other) {
    CopyPlacement(other);
    Changed();
    return *this;
}

void RectTransform::CopyPlacement(const RectTransform& other) {
    // The owner stays: only the placement is copied.
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
    anchoredPosition_ = other.anchoredPosition_;
    sizeDelta_ = other.sizeDelta_;
    pivot_ = other.pivot_;
    localScale_ = other.localScale_;
    rotationZ_ = other.rotationZ_;
    localZ_ = other.localZ_;
}

void RectTransform::Changed() {
    Engine::VisibleChanged();
    owner_->OnTransformChanged();
}

// The anchored position and size delta keep their numbers when anchors change, so the rectangle
// itself can move or change size within the parent.
void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Changed();
}
// The anchored position belongs to the pivot, so a new pivot can shift the rectangle; nothing here
// compensates for it.
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::SetLocalScale(Vector3 v) {
    localScale_ = v;
    Changed();
}
void RectTransform::SetLocalRotationZ(float degrees) {
    rotationZ_ = degrees;
    Changed();
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && anchoredPosition == anchoredPosition_ &&
        sizeDelta == sizeDelta_)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Changed();
}

// Moves the lower-left corner and keeps the upper-right one in place. With pivot 0.5, position 0
// and size 100, offsetMin is -50; setting -70 gives an offset of -20, size 120 and position -10,
// and offsetMax is still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + offset * (Vector2{1, 1} - pivot_);
    Changed();
}

// The mirror case: the lower-left corner stays, so the position takes the pivot's share of the
// growth. With pivot 0 only the size changes.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + offset * pivot_;
    Changed();
}

void RectTransform::Stretch() {
    // The size delta is added to the span between the anchors, so zero gives exactly the parent's
    // size, whatever the pivot.
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parent = ParentSize();
    // The anchors already supply this much of the size, and the delta covers the rest. Anchors 0
    // and 1 in a parent 400 wide with a requested 300 store -100. The result holds for the
    // parent's present size: with anchors apart, the rectangle follows later changes of the
    // parent.
    float span = i == 0 ? (anchorMax_.x - anchorMin_.x) * parent.x : (anchorMax_.y - anchorMin_.y) * parent.y;
    (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - span;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Axis axis, bool fromMaxEdge, float inset, float size) {
    bool horizontal = axis == Axis::Horizontal;
    float anchor = fromMaxEdge ? 1.0f : 0.0f;
    float pivot = horizontal ? pivot_.x : pivot_.y;
    // Finds where the pivot lies when the near side is inset from the chosen edge. From the
    // maximum edge, inset 10, size 100 and pivot 0.5 give -60, which puts the far side at -110 and
    // the near one at -10.
    float position = fromMaxEdge ? -inset - size * (1 - pivot) : inset + size * pivot;
    if (horizontal) {
        // Both anchors meet on the edge, so the size delta is the size itself and no longer
        // depends on the parent. The other axis is left alone.
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = position;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = position;
    }
    Changed();
}

Vector2 RectTransform::ParentSize() const {
    GameObject* parent = owner_->parent();
    // A root has no parent to stretch in, so its anchors add nothing and its size is the size
    // delta.
    if (!parent) return {};
    Rect r = parent->transform().rect();
    return {r.width, r.height};
}

Rect RectTransform::rect() const {
    float w = sizeDelta_.x;
    float h = sizeDelta_.y;
    // Anchors that meet make the parent's size irrelevant; not asking for it saves a walk to the root, which
    // layout and drawing would otherwise pay for every placed child.
    if (anchorMin_ != anchorMax_) {
        Vector2 parent = ParentSize();
        w += (anchorMax_.x - anchorMin_.x) * parent.x;
        h += (anchorMax_.y - anchorMin_.y) * parent.y;
    }
    // The origin is the pivot: a width of 200 with pivot 0.25 runs from -50 to 150.
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    GameObject* parent = owner_->parent();
    if (!parent) return {};
    Rect pr = parent->transform().rect();
    // The anchored position is measured from the point that lies between the anchors at the
    // pivot's fraction. For anchors 0 and 1, pivot 0.5 and a parent running from -200 to 200, that
    // point is 0.
    Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // Undoes localPosition(): the anchors stay, and only the distance from their reference point
    // is stored.
    anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
    localZ_ = p.z;
    Changed();
}

Affine RectTransform::LocalToWorld() const {
    Vector3 lp = localPosition();
    float radians = rotationZ_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    // Scales first, then rotates, then moves to the pivot's place in the parent. At 90 degrees
    // with scale 2, the point (1, 0) becomes (0, 2) before the move.
    Affine local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y, lp.x, lp.y};
    GameObject* parent = owner_->parent();
    // The parent's map stands on the left because it applies after the local one. The recursion
    // ends at the root, so the cost grows with the depth of the tree.
    return parent ? parent->transform().LocalToWorld() * local : local;
}

Vector3 RectTransform::position() const {
    // Local (0, 0) is the pivot. Z takes no part in the map: the object's own value is returned
    // without adding the parents'.
    Vector2 p = LocalToWorld().Apply({0, 0});
    return {p.x, p.y, localZ_};
}

void RectTransform::SetPosition(Vector3 p) {
    GameObject* parent = owner_->parent();
    // The world point is taken into the parent's space first, since the local position is stored
    // there; a root's own space is already the world.
    Vector2 local =
        parent ? parent->transform().LocalToWorld().Inverse().Apply({p.x, p.y}) : Vector2{p.x, p.y};
    SetLocalPosition({local.x, local.y, p.z});
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    Rect r = rect();
    Affine m = LocalToWorld();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.yMax()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMax(), r.y});
}

Rect RectTransform::WorldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    // Starting from a real corner and not from zero keeps the canvas origin out of the bounds. The
    // bounds of a turned rectangle are larger than it: a square of 100 turned by 45 degrees gives
    // about 141 on each axis.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
