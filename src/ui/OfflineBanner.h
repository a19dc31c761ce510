#pragma once
// The strip along the top of the screen that says the screen shows kept data, or that the app waits for the
// back-end. It lives on its own persistent canvas, created from its template the first time a text is shown.
// A screen's text ("Offline - data dari 14:05") stays until the next screen loads or Clear; a standing text
// (the app started offline) stays across screens and shows whenever no screen's text does.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"

namespace quil::ui {

class OfflineBanner final : public engine::Component {
    ENGINE_COMPONENT(OfflineBanner)
public:
    static constexpr const char* kTemplatePath = "Prefabs/DontDestroy/CanvasOffline";

    engine::Ref<engine::GameObject> panel;  // shown exactly while there is a text
    engine::Ref<engine::ui::Text> label;

    // The current screen's text, until the next screen loads.
    static void Show(const std::string& text);
    // Takes the current screen's text away: fresh data arrived.
    static void Clear();
    // The text that stays across screens; "" takes it away.
    static void SetStanding(const std::string& text);

    // The banner when one was created; nullptr otherwise.
    static OfflineBanner* Existing();
    // The text shown; "" while hidden.
    std::string ShownText() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static OfflineBanner* Create();
    void Refresh();

    std::string screenText_;
    std::string standingText_;
    engine::Event<const std::string&, engine::LoadSceneMode>::ListenerId sceneListener_ = 0;
};

}  // namespace quil::ui
