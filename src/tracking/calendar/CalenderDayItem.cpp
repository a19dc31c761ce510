/*
 * Holds the date of one calendar cell, decides whether it can be pressed and reports a press as
 * text. Init may run before Awake, so both look up the button and label, and parts already found
 * are kept.
 */
#include "tracking/calendar/CalenderDayItem.h"

#include <cstdio>

#include "engine/Log.h"

namespace quil::ui {

void CalenderDayItem::FindParts() {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (!label) label = gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void CalenderDayItem::Awake() {
    CustomBehaviour::Awake();
    FindParts();
    engine::Ref<CalenderDayItem> self(this);
    if (btn)
        btn->onClick.AddListener([self] {
            if (self) self->OnPressed();
        });
}

platform::CalendarClock::LocalTime CalenderDayItem::Date() const {
    if (IsBlank()) return platform::CalendarClock::Now();
    return platform::CalendarClock::Midnight({Year, Month, Day});
}

void CalenderDayItem::Init(int32_t year, int32_t month, int32_t day) {
    // A cell may be set up before it first wakes (right after it was copied).
    FindParts();
    Year = year;
    Month = month;
    Day = day;
    // The checks run in order, so a blank cell or an impossible date never reaches the clock.
    // Today's midnight has passed, which makes today pressable; tomorrow's has not.
    const bool pressable =
        day > 0 && platform::CivilDate{year, month, day}.IsValid() &&
        platform::CalendarClock::Midnight({year, month, day}) <= platform::CalendarClock::Now();
    if (btn) btn->SetInteractable(pressable);
    if (label) label->SetText(day > 0 ? std::to_string(day) : "");
}

void CalenderDayItem::OnPressed() {
    // Large enough for three integers of any value with their dashes.
    char date[48];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", Year, Month, Day);
    const std::string text = std::string("Calender.Selected: ") + date;
    engine::Log::Debug(text);
    // The handler gets the whole logged line, prefix included, not just the date.
    if (onDaySelected) onDaySelected(text);
}

}  // namespace quil::ui
