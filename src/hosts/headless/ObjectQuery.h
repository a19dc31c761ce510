#pragma once
// How the automation finds objects the way a person looking at the screen would: from the top of the drawing
// order down (the topmost canvas first; within a tree later siblings and children before what they cover),
// live objects only, so an open popup wins over the screen under it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace hosts {

// The first live object, top of the drawing order first, for which `match` holds.
engine::GameObject* FindTopDown(engine::Engine& engine,
                                const std::function<bool(engine::GameObject&)>& match);
// By full child path from a root ("Canvas/Header/Title"), inactive objects included.
engine::GameObject* FindByFullPath(engine::Engine& engine, std::string_view path);

engine::GameObject* FindByName(engine::Engine& engine, std::string_view name);
// The first live, interactable button whose label (the first live Text under it) is `label`.
engine::GameObject* FindButtonByLabel(engine::Engine& engine, std::string_view label);
// The first live object whose Text shows exactly `text`.
engine::GameObject* FindByShownText(engine::Engine& engine, std::string_view text);

// The text an object shows: its input field's text, else its Text, else the first of either below it.
std::optional<std::string> ShownText(const engine::GameObject& object);
// Whether the object's own Text shows `text`, as written or with its rich-text tags taken out.
bool ShowsText(const engine::GameObject& object, std::string_view text);

}  // namespace hosts
