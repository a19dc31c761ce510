#pragma once
// The date widgets (tracking/calendar/): CalenderManager shows one month as a grid of CalenderDayItem cells
// with previous and next month buttons, and tells its owner which month is shown (the attendance screen
// colours the cells); DatePickerManager is a button with a date label that opens the date dialog of
// platform/datedialog and reports the chosen date (the track-history filter). Both read "now" from
// platform::CalendarClock.
//
// CalenderDayItem is one cell of the grid: a day of the shown month, or a blank cell (Day 0) before the
// first.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/datedialog/CalendarClock.h"
#include "ui/CustomBehaviour.h"

namespace quil::ui {

class CalenderDayItem : public CustomBehaviour {
    ENGINE_COMPONENT(CalenderDayItem)
public:
    std::function<void(const std::string&)> onDaySelected;
    engine::Ref<engine::ui::Button> btn;  // the cell's own button
    engine::Ref<engine::ui::Text> label;  // the first label inside the cell
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;

    // The cell's midnight; now for a blank cell.
    platform::CalendarClock::LocalTime Date() const;
    bool IsActive() const { return btn && btn->interactable(); }
    bool IsBlank() const { return Day <= 0; }

    // Only a real day that has begun can be pressed.
    void Init(int32_t year, int32_t month, int32_t day);
    // What a press does: "Calender.Selected: 2024-03-05" to the debug log and to onDaySelected.
    void OnPressed();

protected:
    void Awake() override;

private:
    void FindParts();
};

}  // namespace quil::ui
