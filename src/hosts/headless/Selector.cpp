/*
 * Resolves a request's selector to one object or refuses the command. Select lets the key that was
 * given choose the lookup and the wording of the refusal; SelectLive adds the check that the
 * object is live.
 */
#include "hosts/headless/Selector.h"

#include "hosts/headless/ObjectQuery.h"

namespace hosts {

const std::vector<std::string>& SelectorArguments() {
    static const std::vector<std::string> keys{"path", "name", "label", "text"};
    return keys;
}

engine::GameObject& Select(engine::Engine& engine, const Arguments& arguments,
                           const std::vector<std::string>& keys) {
    std::string key = arguments.OneOf(keys);
    std::string value = arguments.Text(key);
    engine::GameObject* found = nullptr;
    std::string missing;
    if (key == "path") {
        found = FindByFullPath(engine, value);
        missing = "no object at path '" + value + "'";
    } else if (key == "name") {
        found = FindByName(engine, value);
        missing = "no active object named '" + value + "'";
    } else if (key == "label") {
        found = FindButtonByLabel(engine, value);
        missing = "no active, interactable button labelled '" + value + "'";
    } else {
        // Takes every key not named above, so a new selector needs its own branch or it is
        // searched as shown text.
        found = FindByShownText(engine, value);
        missing = "no active object shows the text '" + value + "'";
    }
    // Refuse throws, so the dereference below never sees null.
    if (!found) Refuse(missing);
    return *found;
}

engine::GameObject& SelectLive(engine::Engine& engine, const Arguments& arguments,
                               const std::vector<std::string>& keys) {
    engine::GameObject& object = Select(engine, arguments, keys);
    // This matters for path, since the other lookups find live objects only.
    if (!object.IsLive()) Refuse("'" + object.Path() + "' is not active");
    return object;
}

}  // namespace hosts
