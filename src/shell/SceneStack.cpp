/*
 * Keeps scene names in one function-local vector whose back is the top of the stack; reading an
 * empty stack gives an empty string.
 */
#include "shell/SceneStack.h"

#include "engine/Log.h"

namespace quil::scene {

std::vector<std::string>& SceneStack::Stack() {
    static std::vector<std::string> stack;
    return stack;
}

void SceneStack::Clear() {
    engine::Log::Debug("scenesStack.Clear()");
    Stack().clear();
}

std::vector<std::string> SceneStack::GetList() { return {Stack().rbegin(), Stack().rend()}; }

std::string SceneStack::PeekLatest() { return Stack().empty() ? "" : Stack().back(); }

// Removes what it returns: after pushing A and B, calls give B, A, then "".
std::string SceneStack::GetLatest() {
    if (Stack().empty()) return "";
    std::string top = std::move(Stack().back());
    Stack().pop_back();
    return top;
}

void SceneStack::SetLatest(const std::string& sceneName) { Stack().push_back(sceneName); }

}  // namespace quil::scene
