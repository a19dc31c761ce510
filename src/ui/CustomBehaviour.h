#pragma once
// Popups through the popup manager and the reference-counted loading overlay. Each object counts its own
// loading operations; the overlay is shared, and so is the epoch value kept in the persisted preferences.

#include <optional>
#include <string>
#include <vector>

#include "net/LoadCount.h"
#include "ui/ExtendedBehaviour.h"
#include "ui/PopupButton.h"
#include "ui/PopupInputField.h"

namespace quil::ui {
class PopupManager;
}

namespace quil {

class CustomBehaviour : public ExtendedBehaviour, public korvane::main::LoadCount {
public:
    static constexpr const char* kLoadingTemplate = "Quil/Prefabs/CanvasLoading";
    static constexpr const char* kPopupButtonTemplate = "Prefabs/ListItem/ListItemButton";

    engine::Ref<ui::PopupManager> popupManager;
    engine::Ref<engine::GameObject> popupButtonTemplate;

    // The shared loading overlay, created from its template the first time it shows.
    static void ShowLoadingOverlay();
    static void HideLoadingOverlay();

    // Without `buttons`, one default button: "Keluar" (quits) with `isQuit`, else "Tutup" (hides).
    virtual void PopupWindow(const std::string& title, const std::string& message,
                             std::optional<std::vector<ui::PopupButton>> buttons, bool isQuit,
                             bool disableOutside);
    virtual void PopupForm(const std::string& title, const std::string& message,
                           const std::string& buttonLabel, const ui::PopupInputFields& fields,
                           ui::PopupFormCallback callback, bool disableOutside);
    void OpenURL(const std::string& url) const;

protected:
    void Awake() override;
    void ShowOverlay() override { ShowLoadingOverlay(); }
    void HideOverlay() override { HideLoadingOverlay(); }
    // The popup manager when one exists; remembered.
    ui::PopupManager* FindPopupManager();
};

}  // namespace quil
