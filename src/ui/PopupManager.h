#pragma once
// The app's single modal popup: a bottom sheet with an optional title, a scrollable message, an optional
// notice line and a list of buttons, input rows or caller-built rows, over a full-screen background that
// closes it when tapped. It lives on the persistent popup canvas ("Prefabs/DontDestroy/CanvasPopup"); screens
// reach it through the screen base's PopupWindow and PopupForm, or find it as the one PopupManager present.
//
// One popup at a time, and no queue: a request made while a popup is shown, or while it is still sliding
// away, is dropped without a report. The states: hidden -> building (the request's frame) -> shown (from
// the next frame, sliding in) -> hiding (IsShowUp still true) -> hidden, at least one frame plus 0.15 s
// after Hide. The one exception is a hide started with HideAndKeepNext: the first popup asked for during
// that slide waits for it and then shows, so that a retry whose first step fails at once is still answered.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/ExtendedBehaviour.h"
#include "ui/PopupButton.h"
#include "ui/PopupInputField.h"
#include "ui/PopupListType.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace quil::animation {
class AnimManager;
}

namespace quil::ui {

class PopupManager : public quil::ExtendedBehaviour {
    ENGINE_COMPONENT(PopupManager)
public:
    static constexpr const char* kButtonTemplate = "Prefabs/ListItem/ListItemButton";
    static constexpr const char* kInputTemplate = "Prefabs/ListItem/InputDataObject";
    static constexpr const char* kListTemplatePrefix = "Prefabs/List";
    static constexpr const char* kDetailCloseLabel = "Tutup";
    // Share of the canvas height above which the message panel is capped (and scrolls).
    static constexpr float kHeightLimit = 0.72f;

    // The input-row template for a kind of input.
    static const char* InputTemplate(InputFieldValidation validation);
    // "Prefabs/List" followed by the member's name; empty for None.
    static std::string ListTemplate(PopupListType type);

    bool useEditorConfig = false;  // kept for templates; nothing reads it
    PopupListType listType = PopupListType::None;
    // Pending rows for the next build, emptied after every show.
    std::vector<PopupButton> buttons;
    PopupInputFields inputFields;
    engine::Ref<engine::GameObject> prefabButton;
    engine::Ref<engine::GameObject> prefabInputField;
    engine::Ref<engine::GameObject> parentList;  // the current popup's list container
    engine::Ref<animation::AnimManager> animManager;
    bool isAnimating = false;
    engine::Ref<engine::GameObject> panelTitle;
    engine::Ref<engine::ui::Text> titleTxt;
    engine::Ref<engine::GameObject> panelMessage;
    engine::Ref<engine::ui::Text> messageTxt;
    engine::Ref<engine::GameObject> panelNotice;
    engine::Ref<engine::ui::Text> noticeTxt;
    std::string notice;  // one-shot: shown by the next popup only
    std::map<std::string, engine::Ref<engine::ui::InputField>> createdIF;
    engine::Ref<engine::ui::Button> outsidePopupBtn;
    std::vector<engine::Ref<engine::GameObject>> dontDestroyThis;

    // Stores the notice for the next show, and shows it at once when not empty.
    virtual void SetNotice(const std::string& value);
    // Input rows for `fields` and one button, which hands the typed texts to `callback` by field name.
    virtual void ShowForm(const std::string& title, const std::string& message,
                          const std::string& buttonLabel, const PopupInputFields& fields,
                          PopupFormCallback callback);
    // `prefabButton` null: the field's template; `listButtons` empty: the pending buttons; `listType` None:
    // the list type in force. With `disableOutside` the background ignores taps.
    virtual void Show(const std::string& title, const std::string& message, engine::GameObject* prefabButton,
                      const std::vector<PopupButton>& listButtons, PopupListType listType,
                      bool disableOutside);
    // Moves the caller's rows into the popup, followed by a "Tutup" button.
    virtual void ShowDetail(const std::string& title, const std::string& message,
                            const std::vector<engine::GameObject*>& contents, bool disableOutside);
    // Safe when nothing is shown.
    virtual void Hide();
    // Hide, keeping the first Show or ShowForm asked for before the slide ends: it is built as soon as this
    // popup is gone instead of being dropped. Later requests in the slide are dropped as usual, and the hold
    // ends with the slide. ShowDetail is not kept: it moves the caller's rows, which may be gone by then.
    void HideAndKeepNext();
    // Caps `limitThisPanel`'s preferred height at 72 % of the canvas height when the sheet is taller.
    virtual void SetPopUpHeight(engine::GameObject* limitThisPanel);

    bool IsShowUp() const { return isShowUp_; }

    // What the popup shows now: the texts of the visible panels ("" for a hidden one) and the button labels.
    std::string ShownTitle() const;
    std::string ShownMessage() const;
    std::string ShownNotice() const;
    std::vector<std::string> ButtonLabels() const;

protected:
    virtual engine::Routine Showing();
    virtual engine::Routine Hiding();

    void Awake() override;

private:
    engine::GameObject* PopupPanel() const;
    // Removes what the previous popup built under the panel.
    void DestroyBuiltChildren();
    void WriteTexts(const std::string& title, const std::string& message, bool hasList);
    void BuildInputRows(engine::GameObject& container);
    void BuildButtons(engine::GameObject& container, const engine::GameObject& buttonTemplate);
    // A row from the button template whose tap hides the popup, then runs `action`.
    engine::GameObject* AddButton(engine::GameObject& container, const engine::GameObject& buttonTemplate,
                                  const std::string& label, const std::function<void()>& action);
    void ShowBackground(bool disableOutside);

    // A request is dropped while a popup is up or hiding, and also in the frame after a popup was built,
    // before its showing step: routines resume in their start order, so a request from a routine that waited
    // a frame can come just before that step, and must not replace the popup already built.
    bool Refuses() const;
    void StartShowing();

    // A Show request kept by HideAndKeepNext, with the rows it would have used.
    struct Kept {
        std::string title;
        std::string message;
        engine::Ref<engine::GameObject> buttonTemplate;
        std::vector<PopupButton> buttons;
        PopupListType listType = PopupListType::None;
        bool disableOutside = false;
        PopupInputFields inputFields;
    };
    // Whether a refused request is kept: a hide from HideAndKeepNext is sliding and holds nothing yet.
    bool Keeps() const;
    void ShowKept();

    bool isShowUp_ = false;
    bool showPending_ = false;
    bool keepNext_ = false;
    std::optional<Kept> kept_;
    uint64_t buildFrame_ = 0;
    // Counts the popups built; a hiding routine that sees a newer one leaves it alone.
    uint64_t builds_ = 0;
    std::vector<engine::Ref<engine::GameObject>> builtButtons_;  // in order, for the labels
};

}  // namespace quil::ui
