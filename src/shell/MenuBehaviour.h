#pragma once
// The base of every screen controller: the header title, the persistent popup canvas, the back key with its
// quit confirmation, the retry popup and navigation shortcuts. Screens call this base's Start first.
// The back key closes the overlay on top first (a date list, a popup, the option picker, the sheet's top
// panel, the "more" panel) and only then leaves the screen; a popup that may not be closed from outside
// blocks it altogether.

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "shell/ICustomAction.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class PopupSubMenuContent;

class MenuBehaviour : public quil::CustomBehaviour, public ICustomAction {
public:
    static constexpr const char* kPopupCanvasPath = "Prefabs/DontDestroy/CanvasPopup";

    engine::Ref<engine::ui::Text> titleTxt;

    bool PreventBackAction() const { return preventBackAction_; }
    void SetPreventBackAction(bool prevent) {
        preventBackAction_ = prevent;
        heldByPopup_ = false;
    }

    void PopupWindow(const std::string& title, const std::string& message,
                     std::optional<std::vector<quil::ui::PopupButton>> buttons, bool isQuit,
                     bool disableOutside) override;
    void PopupForm(const std::string& title, const std::string& message, const std::string& buttonLabel,
                   const quil::ui::PopupInputFields& fields, quil::ui::PopupFormCallback callback,
                   bool disableOutside) override;
    // "Coba lagi" runs `retryCallback`; "Tutup" closes the sheet's top panel as its close button does, or
    // with `keepPanel` only the popup.
    virtual void ShowRetryPopup(const std::string& message, std::function<void()> retryCallback,
                                bool keepPanel = false);
    virtual void OnBackButtonPressed();
    virtual void ChangeSceneAndSave(const std::string& name);
    virtual void ChangeSceneAndDontSave(const std::string& name);
    // Opens a copy of the panel template on the sheet over this screen.
    virtual void ShowSubMenu(const PopupSubMenuContent* contentToShow);
    bool UseRootBackButtonAction() override { return true; }
    bool CustomBackButtonAction() override { return true; }

    // Makes sure a popup manager exists: the one present, else a new persistent popup canvas.
    void Reload();

protected:
    void Awake() override;
    void Start() override;

private:
    void QuitConfirmation();
    // Closes the overlay on top that the back key may close; false when there is none.
    bool CloseTopOverlay();

    bool preventBackAction_ = false;
    // The block came with a popup that may not be closed from outside, and ends with that popup.
    bool heldByPopup_ = false;
};

}  // namespace korvane::main
