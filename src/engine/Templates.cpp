/*
 * Turns registered builders into prototype trees on demand and caches them by path, beside a plain
 * lookup of named texts. Both registries are shared by the process, while the prototypes belong to
 * this instance's store.
 */
#include "engine/Templates.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

std::map<std::string, Templates::Builder>& Templates::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

std::map<std::string, std::string>& Templates::Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

void Templates::Register(const std::string& path, Builder builder) { Builders()[path] = std::move(builder); }

void Templates::RegisterText(const std::string& name, std::string text) { Texts()[name] = std::move(text); }

bool Templates::IsRegistered(const std::string& path) { return Builders().contains(path); }

GameObject* Templates::Load(const std::string& path) {
    // The cache answers first, so registering a new builder for a path already built changes
    // nothing in this instance.
    if (auto it = built_.find(path); it != built_.end()) return it->second;
    auto builder = Builders().find(path);
    if (builder == Builders().end()) {
        Log::Warning("No resource at " + path);
        return nullptr;
    }
    // "Prefabs/ListItem/ListItemButton" names the root "ListItemButton". Without a slash, npos + 1
    // wraps to 0 and the whole path is kept.
    std::string name = path.substr(path.rfind('/') + 1);
    GameObject* root = nullptr;
    Engine::Get().BuildInto(store_, [&] {
        root = &GameObject::Create(name);
        builder->second(*root);
    });
    built_[path] = root;
    return root;
}

const std::string* Templates::LoadText(const std::string& name) {
    auto it = Texts().find(name);
    return it == Texts().end() ? nullptr : &it->second;
}

}  // namespace engine
