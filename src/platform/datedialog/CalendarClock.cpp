/*
 * Converts between the engine clock's local time and calendar dates, and pins the clock to noon of
 * a given date.
 */
#include "platform/datedialog/CalendarClock.h"

namespace platform {

CalendarClock::LocalTime CalendarClock::Now() { return engine::Clock::LocalNow(); }

CivilDate CalendarClock::Today() {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps times before 1970 on their own day.
    const year_month_day ymd{floor<days>(Now())};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

CalendarClock::LocalTime CalendarClock::Midnight(const CivilDate& date) {
    using namespace std::chrono;
    // A day past the month's end rolls over: 30 February 2023 becomes 2 March.
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    return LocalTime{local_days{ymd}.time_since_epoch()};
}

CalendarClock::Pin::Pin(const CivilDate& date)
    : engine::Clock::Pin(Midnight(date) + std::chrono::hours{12}) {}

}  // namespace platform
