#pragma once
// The persistent header canvas with the screen title. It comes up from its template the first time anything
// asks for it; it survives screen changes only once Init runs on the remembered instance, which the screen
// base does for every screen a signed-in user opens. A header made by Instance alone (navigation before
// sign-in) goes away with the screen it was made in. The whole frame (header, bar, "more" panel) is switched
// off on the screens before sign-in and the notices, and whenever no sign-in of this run was accepted: a
// stored account alone must not reach its data.

#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "shell/SceneEnum.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class MenuManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MenuManager)
public:
    static constexpr const char* kTemplatePath = "Prefabs/DontDestroy/CanvasMenu";

    engine::Ref<engine::ui::Text> titleTxt;

    // The remembered header, else the one present, else a new one from the template; nullptr (logged) only
    // when the template is missing.
    static MenuManager* Instance();
    // The remembered or present header, never a new one: for those that only tear it down.
    static MenuManager* Existing();

    // Whether the frame may show and act on `scene`.
    static bool FrameAllowed(std::optional<SceneEnum> scene);
    static bool FrameAllowedNow();

    void Init();
    // Shows the frame exactly when it is allowed on `scene`.
    void ApplyFrameGate(std::optional<SceneEnum> scene);
    // Without a title, the one cached for the current screen (empty when none is).
    void UpdateTitle(const std::optional<std::string>& title = std::nullopt);

protected:
    void Awake() override;
};

}  // namespace korvane::main
