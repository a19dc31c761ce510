/*
 * Shows a month as a grid of day cells and rebuilds that grid whenever the month changes. Start
 * and the two buttons all lead to ShowCurrentMonth, which publishes the month, informs the owner,
 * then updates the labels and the cells. currentDate is the source that the public year and month
 * are copied from.
 */
#include "tracking/calendar/CalenderManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/datedialog/CalendarClock.h"
#include "support/Tools.h"

namespace quil::ui {

// Skips references whose object is gone, so callers can use the pointers without checking them.
std::vector<CalenderDayItem*> CalenderManager::DayItems() const {
    std::vector<CalenderDayItem*> items;
    for (auto& cell : dayButtons)
        if (cell) items.push_back(cell.Get());
    return items;
}

std::vector<int32_t> CalenderManager::Days() const {
    std::vector<int32_t> days;
    for (CalenderDayItem* cell : DayItems()) days.push_back(cell->Day);
    return days;
}

// Days whose button can be pressed at this moment; whatever disables a cell's button, such as
// attendance colouring, also takes the day off this list.
std::vector<int32_t> CalenderManager::ActiveDays() const {
    std::vector<int32_t> days;
    for (CalenderDayItem* cell : DayItems())
        if (cell->IsActive()) days.push_back(cell->Day);
    return days;
}

void CalenderManager::Start() {
    engine::Ref<CalenderManager> self(this);
    if (nextMonthButton)
        nextListener_ = nextMonthButton->onClick.AddListener([self] {
            if (self) self->NextMonth();
        });
    if (prevMonthButton)
        prevListener_ = prevMonthButton->onClick.AddListener([self] {
            if (self) self->PrevMonth();
        });
    // Set before the first display, since the month, the labels and the grid are all derived from
    // it.
    currentDate = platform::CalendarClock::Today();
    ShowCurrentMonth();
}

void CalenderManager::OnDestroy() {
    if (nextMonthButton) nextMonthButton->onClick.RemoveListener(nextListener_);
    if (prevMonthButton) prevMonthButton->onClick.RemoveListener(prevListener_);
    // Dropped so that no owner is called through this component any more.
    onMonthChanged = nullptr;
    onDaySelected = nullptr;
}

void CalenderManager::MoveMonth(int delta) {
    currentDate = currentDate.AddMonths(delta);
    ShowCurrentMonth();
}

void CalenderManager::ShowCurrentMonth() {
    // Both fields are updated before the handler runs, because the attendance colouring compares
    // its answers with them.
    currentMonth = currentDate.month;
    currentYear = currentDate.year;
    // A copy: the handler may replace itself.
    if (auto changed = onMonthChanged) changed(currentYear, static_cast<uint8_t>(currentMonth));
    UpdateLabels();
    BuildGrid();
}

void CalenderManager::UpdateLabels() {
    // The month name is looked up from zero, so March, month 3, is passed as 2.
    if (monthText) monthText->SetText(korvane::main::Tools::ToStringMonth(currentMonth - 1));
    if (yearText) yearText->SetText(currentDate.Format("yyyy"));
}

// Uses the template and the container unchecked; BuildGrid makes sure of both before calling.
CalenderDayItem* CalenderManager::NewCell(int32_t year, int32_t month, int32_t day) {
    CalenderDayItem* cell = CreateObject(*dayButtonPrefab, &dayButtonContainer->gameObject());
    if (!cell) return nullptr;
    cell->Init(year, month, day);
    // The cell receives its own copy of the handler, so one assigned later reaches the cells only
    // when the grid is next built. Blank cells get none.
    if (day > 0) cell->onDaySelected = onDaySelected;
    return cell;
}

void CalenderManager::BuildGrid() {
    for (auto& old : dayButtons) {
        if (!old) continue;
        // Out of the grid at once; the object itself goes at the end of the frame.
        old->gameObject().SetActive(false);
        engine::Engine::Get().Destroy(old->gameObject());
    }
    // The old objects live until the end of the frame, so their references would still count as
    // cells in DayItems if they stayed here.
    dayButtons.clear();
    if (!dayButtonContainer || !dayButtonPrefab) {
        engine::Log::Warning("CalenderManager: no day container or day template; the grid stays empty");
        return;
    }
    // Weekday counts from Sunday as 0, which is also the number of empty cells before the first.
    // March 2024 begins on a Friday: 5 blanks and 31 days, 36 cells in all.
    const int blanks = platform::CivilDate{currentYear, currentMonth, 1}.Weekday();
    const int length = platform::CivilDate::DaysInMonth(currentYear, currentMonth);
    for (int i = 0; i < blanks; ++i)
        if (CalenderDayItem* cell = NewCell(0, 0, 0)) dayButtons.emplace_back(cell);
    for (int day = 1; day <= length; ++day)
        if (CalenderDayItem* cell = NewCell(currentYear, currentMonth, day)) dayButtons.emplace_back(cell);
    dayButtonContainer->SetCellSize(kCellSize);
    dayButtonContainer->SetSpacing(kCellSpacing);
    // Copies come in as last children, so the grid already holds them in the order of dayButtons.
}

}  // namespace quil::ui
