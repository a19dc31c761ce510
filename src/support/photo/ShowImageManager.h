#pragma once
// The full-screen photo viewer: one image (a downloaded and cached file, or a local one) with an optional
// title and message, closed by its button or by a tap beside the panel. One viewer per process, made from
// its template on first use and kept across screens.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/photo/PhotoSheet.h"

namespace korvane::main {

class ShowImageManager : public PhotoSheet {
    ENGINE_COMPONENT(ShowImageManager)
public:
    static constexpr const char* kTemplate = "Prefabs/DontDestroy/CanvasShowImage";

    engine::Ref<engine::GameObject> parentTitle;    // "PanelPopup/PanelTitle"
    engine::Ref<engine::GameObject> parentImage;    // "PanelPopup/PanelImage", holds "Image"
    engine::Ref<engine::GameObject> parentMessage;  // "PanelPopup/PanelMessage"
    engine::Ref<engine::GameObject> parentButton;   // "PanelPopup/PanelButton"

    // The live viewer, else one made from its template; nullptr (logged) when the template is missing.
    static ShowImageManager* Instance();

    void Show(const std::string& title, const std::string& message, const std::string& filePath,
              const std::function<void()>& closeCallback);
    // Calls `callback` first, then slides the viewer away and empties it.
    void Hide(const std::function<void()>& callback);

protected:
    void Awake() override;

private:
    engine::Routine Showing(std::string filePath);
    static engine::ui::Text* LabelIn(engine::GameObject* parent);

    // Bumped by every Show, so that a late image answer of an earlier Show is ignored.
    int showCount_ = 0;
};

}  // namespace korvane::main
