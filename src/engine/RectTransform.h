#pragma once
// The placement of every object: a rectangle anchored in its parent's rectangle, with a pivot, an anchored
// position, a size delta, a local scale and a rotation about Z. World space is canvas space: screen pixels
// with the origin at the bottom-left corner. A root's rectangle is its size delta centred on its position.

#include "engine/Math.h"

namespace engine {

class GameObject;

// 2D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Affine Inverse() const;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(&owner) {}
    RectTransform(const RectTransform&) = default;
    RectTransform& operator=(const RectTransform& other);
    // The placement of `other` without telling anyone: for a copy that is not in any tree yet.
    void CopyPlacement(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 pivot() const { return pivot_; }
    Vector3 localScale() const { return localScale_; }
    float localRotationZ() const { return rotationZ_; }  // degrees, counter-clockwise

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetPivot(Vector2 v);
    void SetLocalScale(Vector3 v);
    void SetLocalRotationZ(float degrees);
    // Anchors, anchored position and size delta at once, with one notice of the change, and none when they
    // are already so: what a layout group writes into every child it places.
    void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

    // Offsets of the rectangle's corners from its anchors.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors to the parent's corners and zero offsets: fill the parent.
    void Stretch();

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Axis axis, bool fromMaxEdge, float inset, float size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // The pivot's position in the parent's local space.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    // The pivot's position in world (canvas) space.
    Vector3 position() const;
    void SetPosition(Vector3 p);

    Affine LocalToWorld() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    GameObject& gameObject() const { return *owner_; }

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void Changed();

    GameObject* owner_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 localScale_{1, 1, 1};
    float rotationZ_ = 0;
    float localZ_ = 0;
};

}  // namespace engine
