/*
 * Passes each fluent call on to the node's GameObject or its RectTransform and returns the same
 * node, so calls chain. The child lookup returns a new handle instead, and creates the steps it
 * cannot find.
 */
#include "engine/ui/Build.h"

#include "engine/Log.h"

namespace engine::ui {

Node Node::Root(std::string name) { return Node(GameObject::Create(std::move(name))); }

Node Node::Child(GameObject& parent, std::string name) {
    return Node(GameObject::Create(std::move(name), &parent));
}

Node& Node::Anchors(Vector2 min, Vector2 max) {
    object_->transform().SetAnchors(min, max);
    return *this;
}

Node& Node::Pivot(Vector2 pivot) {
    object_->transform().SetPivot(pivot);
    return *this;
}

Node& Node::Size(Vector2 sizeDelta) {
    object_->transform().SetSizeDelta(sizeDelta);
    return *this;
}

Node& Node::Position(Vector2 anchoredPosition) {
    object_->transform().SetAnchoredPosition(anchoredPosition);
    return *this;
}

Node& Node::Stretch(float left, float bottom, float right, float top) {
    RectTransform& t = object_->transform();
    t.Stretch();
    t.SetOffsetMin({left, bottom});
    // Insets are given as positive distances inward, so right and top change sign: Stretch(24, 0,
    // 24, 0) sets the offsets (24, 0) and (-24, 0).
    t.SetOffsetMax({-right, -top});
    return *this;
}

Node& Node::Scale(Vector3 localScale) {
    object_->transform().SetLocalScale(localScale);
    return *this;
}

Node& Node::Active(bool active) {
    object_->SetActive(active);
    return *this;
}

Node Node::child(std::string_view path) const {
    if (GameObject* found = object_->Find(path)) return Node(*found);
    Log::Error("template " + object_->Path() + " has no child \"" + std::string(path) +
               "\"; creating it empty");
    // Create the missing steps one by one, so that later lookups of the same path find them.
    GameObject* current = object_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        // Without a slash the step above took all that was left, and emptying the path ends the
        // loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading, trailing and doubled slashes give empty steps, which create nothing.
        if (step.empty()) continue;
        GameObject* next = current->Find(step);
        // For "Header/Title" with Header present, the first pass descends into it and the second
        // creates Title beneath it.
        current = next ? next : &GameObject::Create(std::string(step), current);
    }
    return Node(*current);
}

}  // namespace engine::ui
