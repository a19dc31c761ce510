// tree, find, text.

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "hosts/headless/Automation.h"
#include "hosts/headless/Commands.h"
#include "hosts/headless/ObjectQuery.h"
#include "hosts/headless/Selector.h"

namespace hosts {
namespace {

using engine::GameObject;

// Builds the subtree depth first, inactive children included; "active" tells them apart. Only the
// object's own field or Text fills "text", with the field first, so a parent does not repeat its
// child's text and an object with neither has no such member.
Json Node(const GameObject& object) {
    Json components = Json::array();
    for (auto& component : object.components()) components.push_back(std::string(component->TypeName()));
    Json node{{"name", object.name()}, {"active", object.IsLive()}, {"components", std::move(components)}};
    if (auto* field = object.GetComponent<engine::ui::InputField>())
        node["text"] = field->text();
    else if (auto* text = object.GetComponent<engine::ui::Text>())
        node["text"] = text->text();
    Json children = Json::array();
    for (auto& child : object.children()) children.push_back(Node(*child));
    node["children"] = std::move(children);
    return node;
}

Json Tree(Automation& automation) {
    automation.SettleNewScene();
    Json roots = Json::array();
    automation.engine().ForEachRoot([&](GameObject& root) { roots.push_back(Node(root)); });
    return roots;
}

// Selects after SettleNewScene, so the search sees the scene as settling leaves it. An inactive
// object is accepted when named by path. A null "text" means there is no field or Text to read,
// while an empty field gives "".
Json Find(Automation& automation, const Arguments& arguments) {
    automation.SettleNewScene();
    GameObject& object = Select(automation.engine(), arguments);
    auto text = ShownText(object);
    return Json{{"name", object.name()},
                {"path", object.Path()},
                {"active", object.IsLive()},
                {"text", text ? Json(*text) : Json(nullptr)}};
}

// Reads the same text as Find but refuses where Find would answer null.
Json Text(Automation& automation, const Arguments& arguments) {
    automation.SettleNewScene();
    GameObject& object = Select(automation.engine(), arguments);
    auto text = ShownText(object);
    if (!text) Refuse("'" + object.Path() + "' shows no text");
    return *text;
}

}  // namespace

// The handlers keep a pointer to the Automation, so it must stay at the same address for as long
// as they can be called.
void RegisterQueryCommands(Automation& automation) {
    Automation* a = &automation;
    automation.Register("tree", {}, [a](const Arguments&) { return Tree(*a); });
    automation.Register("find", SelectorArguments(), [a](const Arguments& args) { return Find(*a, args); });
    automation.Register("text", SelectorArguments(), [a](const Arguments& args) { return Text(*a, args); });
}

}  // namespace hosts
