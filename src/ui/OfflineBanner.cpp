#include "ui/OfflineBanner.h"

#include "engine/Engine.h"
#include "engine/Templates.h"

namespace quil::ui {

OfflineBanner* OfflineBanner::Existing() {
    return engine::Engine::Get().FindObjectOfType<OfflineBanner>(true);
}

OfflineBanner* OfflineBanner::Create() {
    if (OfflineBanner* present = Existing()) return present;
    auto& engine = engine::Engine::Get();
    // Load warns when nothing is registered under the path.
    const engine::GameObject* prototype = engine.templates().Load(kTemplatePath);
    if (!prototype) return nullptr;
    engine::GameObject& canvas = engine.Instantiate(*prototype);
    canvas.SetName("CanvasOffline");
    engine.DontDestroyOnLoad(canvas);
    return canvas.GetComponentInChildren<OfflineBanner>(true);
}

void OfflineBanner::Show(const std::string& text) {
    OfflineBanner* banner = Create();
    if (!banner) return;
    banner->screenText_ = text;
    banner->Refresh();
}

void OfflineBanner::Clear() {
    if (OfflineBanner* banner = Existing()) {
        banner->screenText_.clear();
        banner->Refresh();
    }
}

void OfflineBanner::SetStanding(const std::string& text) {
    OfflineBanner* banner = text.empty() ? Existing() : Create();
    if (!banner) return;
    banner->standingText_ = text;
    banner->Refresh();
}

std::string OfflineBanner::ShownText() const { return screenText_.empty() ? standingText_ : screenText_; }

void OfflineBanner::Awake() {
    engine::Ref<OfflineBanner> self(this);
    sceneListener_ = engine::Engine::Get().scenes().sceneLoaded.AddListener(
        [self](const std::string&, engine::LoadSceneMode) {
            if (!self) return;
            self->screenText_.clear();
            self->Refresh();
        });
    Refresh();
}

void OfflineBanner::OnDestroy() { engine::Engine::Get().scenes().sceneLoaded.RemoveListener(sceneListener_); }

void OfflineBanner::Refresh() {
    std::string text = ShownText();
    if (label) label->SetText(text);
    if (panel) panel->SetActive(!text.empty());
}

}  // namespace quil::ui
