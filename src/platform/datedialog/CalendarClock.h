#pragma once
// The device's local date and time as the calendar widgets and the date dialog read them. Tests pin it to a
// fixed instant with a Pin, which undoes itself at scope end, so "today" is the same on every run.

#include <chrono>
#include <optional>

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

    class Pin {
    public:
        explicit Pin(LocalTime instant);
        // Noon of `date`, so that only the date matters.
        explicit Pin(const CivilDate& date);
        ~Pin();
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;

    private:
        std::optional<LocalTime> previous_;
    };

private:
    static std::optional<LocalTime>& Pinned();
};

}  // namespace platform
