#pragma once
// A small fluent way to write a template so that it reads like its tree:
//   auto row = ui::Node::Child(list, "Row").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 160});
//   row.Add<ui::Image>([](ui::Image& i) { i.color = theme.card; });
//   ui::Node::Child(row, "Title").Stretch(24, 0, 24, 0).Add<ui::Text>(...);
// A Node is a handle on one GameObject; copies name the same object. It knows nothing of particular
// components: Add runs the given configuration on the new component and asks for a layout pass, since a
// configuration may change what the object wants in size.

#include <string>
#include <type_traits>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/LayoutSizes.h"

namespace engine::ui {

class Node {
public:
    explicit Node(GameObject& object) : object_(&object) {}

    // A new root of the scene (or template) being built.
    static Node Root(std::string name);
    // A new last child of `parent`.
    static Node Child(GameObject& parent, std::string name);
    static Node Child(const Node& parent, std::string name) {
        return Child(parent.object(), std::move(name));
    }

    Node& Anchors(Vector2 min, Vector2 max);
    Node& Pivot(Vector2 pivot);
    // The size delta: the size itself where the anchors meet, the growth beyond them where they stretch.
    Node& Size(Vector2 sizeDelta);
    // The anchored position: the pivot's offset from its anchor point.
    Node& Position(Vector2 anchoredPosition);
    // Fills the parent, keeping the given insets from its left, bottom, right and top edges.
    Node& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    Node& Scale(Vector3 localScale);
    Node& Active(bool active);

    template <class T>
    Node& Add() {
        return Add<T>([](T&) {});
    }
    template <class T, class Configure>
    requires std::is_invocable_v<Configure&, T&> Node& Add(Configure&& configure) {
        T& component = object_->AddComponent<T>();
        configure(component);
        MarkLayoutDirty(*object_);
        return *this;
    }

    GameObject& object() const { return *object_; }
    // The existing descendant at `path` ("Header/Title"). A missing one is logged and created empty, so
    // that a template with a wrong path shows the mistake instead of stopping the build.
    Node child(std::string_view path) const;

private:
    GameObject* object_;  // never null
};

}  // namespace engine::ui
