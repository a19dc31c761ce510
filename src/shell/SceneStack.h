#pragma once
// The process-wide back stack of scene names; it outlives every scene load.

#include <string>
#include <vector>

namespace quil::scene {

class SceneStack {
public:
    static void Clear();
    // Top first.
    static std::vector<std::string> GetList();
    static std::string PeekLatest();
    static std::string GetLatest();
    static void SetLatest(const std::string& sceneName);

private:
    static std::vector<std::string>& Stack();
};

}  // namespace quil::scene
