/*
 * Binds the template's widgets to handlers and redraws the dialog from three pieces of state: the
 * shown year, the shown month and the chosen date. Awake adds the button listeners once; Open then
 * supplies the callbacks and the starting date. Month and day taps change the state and end in
 * Refresh, the one place that writes labels and colours. Confirm, Cancel and Dismiss all close
 * through Finish, and finished_ makes the first of them win until Open is called again.
 */
#include "platform/datedialog/DateDialogView.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "platform/datedialog/DateDialogBackKey.h"

namespace platform {
namespace {

// A reference the template has set is kept. A path that leads nowhere leaves the field empty,
// which is why later code tests a widget before using it.
template <class T>
void FindIfUnset(engine::Ref<T>& field, const engine::GameObject& root, std::string_view path) {
    if (field) return;
    engine::GameObject* found = root.Find(path);
    if (found) field = found->GetComponent<T>();
}

}  // namespace

void DateDialogView::Awake() {
    engine::GameObject& root = gameObject();
    FindIfUnset(dateText, root, "Panel/Head/DateText");
    FindIfUnset(monthText, root, "Panel/Nav/MonthText");
    FindIfUnset(prevButton, root, "Panel/Nav/PrevBtn");
    FindIfUnset(nextButton, root, "Panel/Nav/NextBtn");
    FindIfUnset(okButton, root, "Panel/Actions/OkBtn");
    FindIfUnset(cancelButton, root, "Panel/Actions/CancelBtn");
    FindIfUnset(outside, root, "Background");
    if (!dayGrid) dayGrid = root.Find("Panel/Days");

    // The listeners hold a Ref and test it before each call instead of capturing the bare this
    // pointer.
    engine::Ref<DateDialogView> self(this);
    auto wire = [&](engine::Ref<engine::ui::Button>& button, void (DateDialogView::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire(prevButton, &DateDialogView::PrevMonth);
    wire(nextButton, &DateDialogView::NextMonth);
    wire(okButton, &DateDialogView::Confirm);
    wire(cancelButton, &DateDialogView::Cancel);
    wire(outside, &DateDialogView::Cancel);
    if (!dayGrid) return;
    // Listeners are tied to a cell's position, not to a day, so they need no rewiring when the
    // month changes. The offset is read at tap time: March 2024 starts on a Friday, so the offset
    // is 5, cell 5 gives day 1 and cell 4 gives day 0, which SelectDay ignores.
    for (size_t i = 0; i < dayGrid->childCount(); ++i) {
        auto* cell = dayGrid->GetChild(i)->GetComponent<engine::ui::Button>();
        if (!cell) continue;
        const int index = static_cast<int>(i);
        cell->onClick.AddListener([self, index] {
            if (self) self->SelectDay(index - self->FirstCellOffset() + 1);
        });
    }
}

// Here rather than on opening: a dialog is opened from a tap, inside the input dispatch, where no system
// can be added.
void DateDialogView::Start() { DateDialogBackKey::Install(); }

// The initial date must be a real one: its month later serves as an index into the name arrays,
// with no range check on the way.
void DateDialogView::Open(const CivilDate& initial, Picked picked, Cancelled cancelled) {
    picked_ = std::move(picked);
    cancelled_ = std::move(cancelled);
    finished_ = false;
    selected_ = initial;
    shownYear_ = initial.year;
    shownMonth_ = initial.month;
    Refresh();
}

// The reverse of the cell listener's sum. The highest index it can ask for is 6 + 31 - 1 = 36,
// within the 42 cells.
engine::ui::Button* DateDialogView::DayButton(int day) const {
    if (!dayGrid || day < 1 || day > CivilDate::DaysInMonth(shownYear_, shownMonth_)) return nullptr;
    engine::GameObject* cell = dayGrid->GetChild(static_cast<size_t>(FirstCellOffset() + day - 1));
    return cell ? cell->GetComponent<engine::ui::Button>() : nullptr;
}

// Steps from the 1st, which exists in every month, so no day is clamped and the year carries over:
// December 2024 plus one gives January 2025. The chosen date stays as it was, even when its month
// is no longer shown.
void DateDialogView::ShowMonth(int delta) {
    CivilDate first = CivilDate{shownYear_, shownMonth_, 1}.AddMonths(delta);
    shownYear_ = first.year;
    shownMonth_ = first.month;
    Refresh();
}

void DateDialogView::SelectDay(int day) {
    if (day < 1 || day > CivilDate::DaysInMonth(shownYear_, shownMonth_)) return;
    selected_ = {shownYear_, shownMonth_, day};
    Refresh();
}

void DateDialogView::Confirm() {
    if (finished_) return;
    // The callback and the date are taken out first because Finish clears picked_ and destroys the
    // root. The callback runs last, so if it calls Confirm, Cancel or Dismiss on this view, that
    // call returns at once.
    Picked picked = std::move(picked_);
    const CivilDate date = selected_;
    Finish();
    if (picked) picked(date);
}

void DateDialogView::Cancel() {
    if (finished_) return;
    Cancelled cancelled = std::move(cancelled_);
    Finish();
    if (cancelled) cancelled();
}

void DateDialogView::Dismiss() {
    if (finished_) return;
    Finish();
}

void DateDialogView::Finish() {
    finished_ = true;
    picked_ = nullptr;
    cancelled_ = nullptr;
    engine::GameObject& root = *gameObject().root();
    // Hidden at once, so the frame that closed it no longer takes taps on it.
    root.SetActive(false);
    engine::Engine::Get().Destroy(root);
}

// With Sunday-first weeks, the weekday of the 1st equals the number of blank cells before it, 0 to
// 6.
int DateDialogView::FirstCellOffset() const { return CivilDate{shownYear_, shownMonth_, 1}.Weekday(); }

std::string DateDialogView::MonthName(const std::array<std::string, 12>& names, int month) {
    const std::string& name = names[static_cast<size_t>(month - 1)];
    return name.empty() ? std::to_string(month) : name;
}

void DateDialogView::Refresh() {
    if (dateText)
        dateText->SetText(std::to_string(selected_.day) + " " + MonthName(shortMonthNames, selected_.month) +
                          " " + std::to_string(selected_.year));
    if (monthText) monthText->SetText(MonthName(monthNames, shownMonth_) + " " + std::to_string(shownYear_));
    if (!dayGrid) return;
    const int offset = FirstCellOffset();
    const int length = CivilDate::DaysInMonth(shownYear_, shownMonth_);
    for (size_t i = 0; i < dayGrid->childCount(); ++i) {
        engine::GameObject& cell = *dayGrid->GetChild(i);
        // The cast comes before the subtraction to keep it signed: with offset 5, cell 0 gives day
        // -4. In February 2024 (offset 4, 29 days) cell 4 is day 1, cell 32 is day 29 and cell 33
        // is blank.
        const int day = static_cast<int>(i) - offset + 1;
        const bool real = day >= 1 && day <= length;
        // Compares the whole date, so choosing 5 March does not mark 5 April after a month change.
        const bool chosen = real && CivilDate{shownYear_, shownMonth_, day} == selected_;
        if (auto* button = cell.GetComponent<engine::ui::Button>()) button->SetInteractable(real);
        if (auto* image = cell.GetComponent<engine::ui::Image>())
            image->color = chosen ? selectedColor : dayColor;
        engine::GameObject* label = cell.Find("Text");
        if (auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr) {
            text->SetText(real ? std::to_string(day) : "");
            text->color = chosen ? selectedTextColor : dayTextColor;
        }
    }
}

}  // namespace platform
