#pragma once
// Scenes by name. A scene is a builder that creates its root objects; loading one is a request applied at the
// end of the frame: the old scene's objects are destroyed, the new ones are built and woken (persistent
// roots stay), then the scene-loaded event is raised.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/Event.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Returns false (with a warning) for a scene nobody registered.
    bool LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeName_; }
    bool loadPending() const { return pending_.has_value(); }

    Event<const std::string&, LoadSceneMode> sceneLoaded;

private:
    friend class Engine;
    static std::map<std::string, Builder>& Builders();
    std::optional<std::string> TakePending() { return std::exchange(pending_, std::nullopt); }
    void SetActiveName(std::string name) { activeName_ = std::move(name); }

    std::optional<std::string> pending_;
    std::string activeName_;
};

}  // namespace engine
