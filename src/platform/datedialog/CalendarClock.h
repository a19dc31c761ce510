#pragma once
// The device's local date and time as the calendar widgets and the date dialog read them, from the engine's
// clock. Tests pin that clock to a day with a Pin, which undoes itself at scope end, so "today" is the same
// on every run.

#include <chrono>

#include "engine/Clock.h"
#include "platform/datedialog/CivilDate.h"

namespace platform {

class CalendarClock {
public:
    using LocalTime = std::chrono::local_seconds;

    // Now on the local wall clock (or the pinned instant).
    static LocalTime Now();
    static CivilDate Today();
    // Midnight at the start of `date`.
    static LocalTime Midnight(const CivilDate& date);

    // The engine's clock pinned at noon of `date`, so that only the date matters.
    class Pin : public engine::Clock::Pin {
    public:
        explicit Pin(const CivilDate& date);
    };
};

}  // namespace platform
