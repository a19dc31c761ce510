#pragma once
// An ordered list of root objects: a loaded scene, the persistent roots, or the store of template prototypes.
// Its world flag decides whether the objects under it are live.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class SceneRoots {
public:
    SceneRoots(std::string name, bool inWorld) : name_(std::move(name)), inWorld_(inWorld) {}
    ~SceneRoots();
    SceneRoots(const SceneRoots&) = delete;
    SceneRoots& operator=(const SceneRoots&) = delete;

    const std::string& name() const { return name_; }
    bool inWorld() const { return inWorld_; }
    // Entering the world runs Awake/OnEnable across the roots; leaving runs OnDisable.
    void SetInWorld(bool inWorld);

    void Add(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> Remove(GameObject& root);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    size_t IndexOf(const GameObject& root) const;
    void Move(GameObject& root, size_t index);

private:
    std::string name_;
    bool inWorld_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
