#pragma once
// The object a find, text, tap or type request names, by exactly one of:
//   path  full child path from a root ("Canvas/Footer/Add"), inactive objects included;
//   name  the first live object of that name from the top of the drawing order;
//   label the first live, interactable button whose label is the text;
//   text  the first live object whose Text shows exactly the text.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "hosts/headless/Arguments.h"

namespace hosts {

const std::vector<std::string>& SelectorArguments();
// Throws CommandError naming the selector when nothing matches.
// `keys` narrows the selectors a command accepts.
engine::GameObject& Select(engine::Engine& engine, const Arguments& arguments,
                           const std::vector<std::string>& keys = SelectorArguments());
// As Select, and the object must be live.
engine::GameObject& SelectLive(engine::Engine& engine, const Arguments& arguments,
                               const std::vector<std::string>& keys = SelectorArguments());

}  // namespace hosts
