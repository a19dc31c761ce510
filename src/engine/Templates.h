#pragma once
// Resource templates and text resources by path. A template is built once, on first use, by the builder
// registered under its path ("Prefabs/ListItem/ListItemButton") into a prototype tree that is never live;
// Instantiate copies it into a scene.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/SceneRoots.h"

namespace engine {

class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    Templates() : store_("Templates", false) {}

    // Registers globally: builders are code, shared by every engine instance of the process.
    static void Register(const std::string& path, Builder builder);
    static void RegisterText(const std::string& name, std::string text);
    static bool IsRegistered(const std::string& path);

    // The prototype for `path`, built on first use; nullptr (with a warning) when nothing is registered.
    GameObject* Load(const std::string& path);
    // The text resource `name`, or nullptr.
    static const std::string* LoadText(const std::string& name);

private:
    static std::map<std::string, Builder>& Builders();
    static std::map<std::string, std::string>& Texts();

    SceneRoots store_;
    std::map<std::string, GameObject*> built_;
};

}  // namespace engine
