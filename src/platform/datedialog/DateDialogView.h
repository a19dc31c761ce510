#pragma once
// The modal date dialog itself, on the root of its template: the chosen date in the head, the shown month
// with its previous and next buttons, a grid of 42 day cells (six Sunday-first weeks) and the cancel and OK
// buttons. A tap on a day chooses it, OK confirms it, cancel or a tap beside the panel closes the dialog
// without a date, and so does the back key (DateDialogBackKey). It closes itself (destroys its root) either
// way.

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/datedialog/CivilDate.h"

namespace platform {

class DateDialogView final : public engine::Component {
    ENGINE_COMPONENT(DateDialogView)
public:
    static constexpr int kCells = 42;

    using Picked = std::function<void(const CivilDate&)>;
    using Cancelled = std::function<void()>;

    // Found under the root at these paths when the template did not set them.
    engine::Ref<engine::ui::Text> dateText;        // "Panel/Head/DateText"
    engine::Ref<engine::ui::Text> monthText;       // "Panel/Nav/MonthText"
    engine::Ref<engine::ui::Button> prevButton;    // "Panel/Nav/PrevBtn"
    engine::Ref<engine::ui::Button> nextButton;    // "Panel/Nav/NextBtn"
    engine::Ref<engine::GameObject> dayGrid;       // "Panel/Days": kCells children, each a button with "Text"
    engine::Ref<engine::ui::Button> okButton;      // "Panel/Actions/OkBtn"
    engine::Ref<engine::ui::Button> cancelButton;  // "Panel/Actions/CancelBtn"
    engine::Ref<engine::ui::Button> outside;       // "Background"

    // Month names, January first; the template gives them in the device's language. The shown month uses
    // the full names, the chosen day the short ones, as the other screens write a day.
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> shortMonthNames;
    engine::Color dayColor{1, 1, 1, 0};
    engine::Color selectedColor{0, 0, 0, 1};
    engine::Color dayTextColor{0, 0, 0, 1};
    engine::Color selectedTextColor{1, 1, 1, 1};

    void Open(const CivilDate& initial, Picked picked, Cancelled cancelled);

    const CivilDate& selected() const { return selected_; }
    int shownYear() const { return shownYear_; }
    int shownMonth() const { return shownMonth_; }
    // The cell of `day` in the shown month; nullptr outside it.
    engine::ui::Button* DayButton(int day) const;

    void PrevMonth() { ShowMonth(-1); }
    void NextMonth() { ShowMonth(1); }
    // Chooses `day` of the shown month; ignored outside it.
    void SelectDay(int day);
    void Confirm();
    void Cancel();
    // Closes without telling anyone (the controller is replacing or dropping it).
    void Dismiss();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowMonth(int delta);
    void Refresh();
    static std::string MonthName(const std::array<std::string, 12>& names, int month);
    int FirstCellOffset() const;
    void Finish();

    int shownYear_ = 1970;
    int shownMonth_ = 1;
    CivilDate selected_;
    Picked picked_;
    Cancelled cancelled_;
    bool finished_ = false;
};

}  // namespace platform
