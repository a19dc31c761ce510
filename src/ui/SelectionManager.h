#pragma once
// The option picker: a popup with a title, a search field and a scrolling list of rows that the caller
// built, one clickable row per option, each with the caller's own click handling. Show moves the rows into
// the list in the order given and grows the panel in (0.25 s); typing in the search field keeps the rows
// whose text contains the keyword in any letter case; choosing a row runs the caller's handler and then
// Hide, which destroys the rows and shrinks the panel away (0.15 s). Order creation and outlet
// registration reach it through Instance, which creates it from its template in the current screen, so it
// goes with that screen and comes back on its first use after a screen change.
//
// Only the shown rows in or near the view are switched on (SelectionRows): the others stay children of
// the list, switched off, with the list's padding standing in for them, so a list of thousands of options
// filters, scrolls and opens at the cost of a few screens of rows. A row far out of view is therefore not
// live until the list is scrolled to it.
//
// States: closed -> opening (rows placed, layout fixed for a frame, growing) -> open (IsShowUp) -> closing
// (rows destroyed at the end of the frame, shrinking from the next; IsShowUp still true) -> closed. Nothing
// is refused: a second Show without Hide lists its rows below the first ones, and the filter knows only the
// new ones.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/ExtendedBehaviour.h"
#include "ui/SelectionOptions.h"
#include "ui/SelectionRows.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace quil::animation {
class AnimManager;
}

namespace quil::ui {

class SelectionManager : public quil::ExtendedBehaviour {
    ENGINE_COMPONENT(SelectionManager)
public:
    static constexpr const char* kTemplate = "Prefabs/DontDestroy/CanvasSelection";
    static constexpr float kGrowDuration = 0.25f;
    static constexpr float kShrinkDuration = 0.15f;
    static constexpr float kLayoutFixDuration = 0.0001f;
    static constexpr const char* kNoHits = "Tidak ada hasil";

    static inline engine::Ref<SelectionManager> instance;
    bool useEditorConfig = false;                     // kept for templates; nothing reads it
    engine::Ref<engine::GameObject> parentList;       // "Popup/PanelPopup/List/Content"; its parent scrolls
    engine::Ref<animation::AnimManager> animManager;  // on "Popup/PanelPopup"
    bool isAnimating = false;                         // informational: the grow or the shrink runs
    engine::Ref<engine::GameObject> panelTitle;
    engine::Ref<engine::ui::Text> titleTxt;
    engine::Ref<engine::GameObject> panelNotice;  // the footer; shown only while a search finds nothing
    engine::Ref<engine::ui::Text> noticeTxt;
    std::string notice;  // kept for templates; nothing reads it
    engine::Ref<engine::ui::Button> outsidePopupBtn;
    std::vector<engine::Ref<engine::GameObject>> dontDestroyThis;  // the panel's own children at start
    SelectionOptions optionsDict;                                  // the options the filter works on
    engine::Ref<engine::GameObject> popup;                         // everything, the background included
    engine::Ref<engine::ui::InputField> searchIF;
    engine::Ref<engine::ui::Button> closeBtn;  // "Popup/PanelPopup/CloseBtn"
    engine::Ref<engine::GameObject>
        panelNoHits;  // "Popup/PanelPopup/NoHits", shown while a keyword matches nothing

    // The cached picker, else the live one present, else a new one from the template in the current
    // screen; nullptr (logged) when the template is missing.
    static SelectionManager* Instance();
    // The cached or live picker present, never a new one.
    static SelectionManager* Existing();

    // Empties the search field, then lists `options`. With `disableOnSelect` a row's click hides the picker
    // after the caller's own handlers; with `disableOutside` the background ignores taps.
    void Show(const std::string& title, const SelectionOptions& options, bool disableOutside,
              bool disableOnSelect);
    // Destroys the rows and closes the picker; safe when it is closed.
    virtual void Hide();
    // Shows the rows whose text contains `keyword` in any letter case (all rows for ""); order unchanged.
    // A keyword that leaves no row shown says so.
    void OnSearching(const std::string& keyword);

    bool IsShowUp() const { return isShowUp_; }
    // From Show until Hide: what the back key closes.
    bool IsOpen() const { return isOpen_; }
    // The rows listed, and which of them are switched on.
    const SelectionRows& rows() const { return rows_; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine Showing();
    engine::Routine Hiding();
    // The end state of a shrink, for the end callback and for a Hide with nothing to shrink.
    void Closed();
    // A row under the list that is not already on its way out.
    engine::GameObject* RemainingRow() const;

    bool isShowUp_ = false;
    bool isOpen_ = false;
    SelectionRows rows_;
};

}  // namespace quil::ui
