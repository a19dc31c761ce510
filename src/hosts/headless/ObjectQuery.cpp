/*
 * Searches the object trees for the automation's selectors. The lookups by name, label and shown
 * text hand a predicate to FindTopDown, which tries each root's tree in turn and stops at the
 * first match. FindByFullPath goes around that walk and so also reaches objects that are not live.
 */
#include "hosts/headless/ObjectQuery.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace hosts {
namespace {

using engine::GameObject;
namespace ui = engine::ui;

// Children go last to first and before their parent: with children A and B the order is B's
// subtree, B, A's subtree, A, then the object. An object that is not live cuts off its whole
// subtree.
GameObject* VisitTopDown(GameObject& object, const std::function<bool(GameObject&)>& match) {
    if (!object.IsLive()) return nullptr;
    for (size_t i = object.childCount(); i-- > 0;)
        if (GameObject* found = VisitTopDown(*object.GetChild(i), match)) return found;
    return match(object) ? &object : nullptr;
}

// Canvases from the topmost down, then the roots that draw nothing.
std::vector<GameObject*> RootsTopDown(engine::Engine& engine) {
    std::vector<GameObject*> roots = ui::CanvasesInDrawOrder(engine);
    std::reverse(roots.begin(), roots.end());
    std::vector<GameObject*> others;
    engine.ForEachRoot([&](GameObject& root) {
        if (!root.GetComponent<ui::Canvas>()) others.push_back(&root);
    });
    roots.insert(roots.end(), others.rbegin(), others.rend());
    return roots;
}

// Joins the text of the parsed spans, so "<b>Add</b>" compares as "Add".
std::string WithoutTags(const ui::Text& text) {
    std::string plain;
    for (auto& span : ui::RichText::Parse(text.text(), true)) plain += span.text;
    return plain;
}

}  // namespace

GameObject* FindTopDown(engine::Engine& engine, const std::function<bool(GameObject&)>& match) {
    for (GameObject* root : RootsTopDown(engine))
        if (GameObject* found = VisitTopDown(*root, match)) return found;
    return nullptr;
}

// "Canvas/Header/Title" splits into the root name "Canvas" and the rest "Header/Title". When
// several roots share the name, one without the rest leaves found null and the next is tried.
GameObject* FindByFullPath(engine::Engine& engine, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    engine.ForEachRoot([&](GameObject& root) {
        if (!found && root.name() == rootName) found = root.Find(rest);
    });
    return found;
}

GameObject* FindByName(engine::Engine& engine, std::string_view name) {
    return FindTopDown(engine, [&](GameObject& o) { return o.name() == name; });
}

// A disabled or non-interactable button is passed over and the search goes on, so a usable one
// with the same label further down can still match.
GameObject* FindButtonByLabel(engine::Engine& engine, std::string_view label) {
    return FindTopDown(engine, [&](GameObject& o) {
        auto* button = o.GetComponent<ui::Button>();
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
        auto* text = o.GetComponentInChildren<ui::Text>();
        return text && ShowsText(text->gameObject(), label);
    });
}

GameObject* FindByShownText(engine::Engine& engine, std::string_view text) {
    return FindTopDown(engine, [&](GameObject& o) { return ShowsText(o, text); });
}

// The raw text is compared first, so a rich-text label "<b>Add</b>" matches both that spelling and
// "Add"; without supportRichText only the raw spelling matches.
bool ShowsText(const GameObject& object, std::string_view text) {
    auto* label = object.GetComponent<ui::Text>();
    if (!label || !label->IsActiveAndEnabled()) return false;
    return label->text() == text || (label->supportRichText && WithoutTags(*label) == text);
}

// The object's own components win over those below it, and at each level a field wins over a Text.
// An empty field gives an empty string; nullopt means that neither was found.
std::optional<std::string> ShownText(const GameObject& object) {
    if (auto* field = object.GetComponent<ui::InputField>()) return field->text();
    if (auto* text = object.GetComponent<ui::Text>()) return text->text();
    if (auto* field = object.GetComponentInChildren<ui::InputField>()) return field->text();
    if (auto* text = object.GetComponentInChildren<ui::Text>()) return text->text();
    return std::nullopt;
}

}  // namespace hosts
