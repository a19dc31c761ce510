#pragma once
// The date dialog (platform/datedialog/) stands in for the phone's native date picker: DateDialog is the
// controller a screen object carries (default date, result format, show, result event), DateDialogView the
// modal overlay it copies from its template (month navigation and a day grid), CalendarClock the device's
// local date with a pin for tests, and CivilDate the plain calendar maths both this dialog and the app's
// calendar widgets use.
//
// CivilDate is a day of the proleptic Gregorian calendar, with no time and no zone.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;

    bool IsValid() const;
    static int DaysInMonth(int year, int month);
    // Weekday of this date, counted from Sunday = 0.
    int Weekday() const;
    // The same day `months` calendar months later (earlier when negative), clamped to the target month's
    // length: 31 March minus one month is the last day of February.
    CivilDate AddMonths(int months) const;

    // "yyyy/M/d", "yyyy-MM-dd" and the same with a time after the date ("2024-03-05 10:00:00"); nullopt for
    // anything that is not a real date.
    static std::optional<CivilDate> Parse(std::string_view text);
    // The pattern's "yyyy", "MM", "M", "dd" and "d" replaced by the date's fields; other characters kept.
    std::string Format(std::string_view pattern) const;
};

}  // namespace platform
