#pragma once
// Today pinned for the history screen's filter, undone at scope end: the month and year dropdowns count from
// their own today, the date picker and the screen's first phone load from the calendar clock.

#include "platform/datedialog/CalendarClock.h"
#include "ui/GenerateDropdown.h"

namespace history_test {

class PinnedToday {
public:
    explicit PinnedToday(platform::CivilDate today) : clock_(today) {
        korvane::main::GenerateDropdown::SetToday({today.year, today.month - 1, today.day});
    }
    ~PinnedToday() { korvane::main::GenerateDropdown::ClearToday(); }
    PinnedToday(const PinnedToday&) = delete;
    PinnedToday& operator=(const PinnedToday&) = delete;

private:
    platform::CalendarClock::Pin clock_;
};

}  // namespace history_test
