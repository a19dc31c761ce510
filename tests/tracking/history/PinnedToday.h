#pragma once
// Today pinned for the history screen's filter, undone at scope end: the month and year dropdowns, the date
// picker and the screen's first phone load all read the engine's clock.

#include "platform/datedialog/CalendarClock.h"

namespace history_test {

using PinnedToday = platform::CalendarClock::Pin;

}  // namespace history_test
