/*
 * Supplies local date and time without a zone, from the system clock or from a pinned instant. Now
 * checks the shared slot behind Pinned() first, and Today derives from Now, so a Pin affects both.
 */
#include "platform/datedialog/CalendarClock.h"

#include <ctime>

namespace platform {

std::optional<CalendarClock::LocalTime>& CalendarClock::Pinned() {
    static std::optional<LocalTime> pinned;
    return pinned;
}

CalendarClock::LocalTime CalendarClock::Now() {
    if (Pinned()) return *Pinned();
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // The tm fields count years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    const CivilDate date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return Midnight(date) + hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec};
}

CivilDate CalendarClock::Today() {
    using namespace std::chrono;
    // floor rounds towards earlier days, so instants before 1970 also land on the right date.
    const year_month_day ymd{floor<days>(Now())};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

CalendarClock::LocalTime CalendarClock::Midnight(const CivilDate& date) {
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    return LocalTime{local_days{ymd}.time_since_epoch()};
}

CalendarClock::Pin::Pin(LocalTime instant) : previous_(Pinned()) { Pinned() = instant; }

CalendarClock::Pin::Pin(const CivilDate& date) : Pin(Midnight(date) + std::chrono::hours{12}) {}

// Restoring the previous value lets pins nest, provided that they end in reverse order of
// creation.
CalendarClock::Pin::~Pin() { Pinned() = previous_; }

}  // namespace platform
