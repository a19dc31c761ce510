/*
 * Builds the day list for one month and selects today's day number in it. The month length comes
 * from Tools as text, and the list is filled silently, so generating does not run the screen's
 * callback.
 */
#include "ui/GenerateDropdownDate.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/Tools.h"

namespace korvane::main {

void GenerateDropdownDate::Generate(std::int8_t month, std::int16_t year) {
    const CalendarDay today = Today();
    if (month > 11) {
        engine::Log::Warning("GenerateDropdownDate: no month " + std::to_string(month) +
                             ", days left as they are");
        return;
    }
    const auto shownMonth = static_cast<std::int8_t>(month < 0 ? today.month : month);
    const auto shownYear = static_cast<std::int16_t>(year <= 0 ? today.year : year);
    // The day count is the last part of "year-month-day".
    const std::string lastDate = Tools::GetLastDate(shownMonth, shownYear);
    // A text ending in "-29" leaves "29" here, and so 29 options.
    const std::string dayText = lastDate.substr(lastDate.rfind('-') + 1);
    // Stays 0 if no number can be read, which gives an empty list.
    int dayCount = 0;
    std::from_chars(dayText.data(), dayText.data() + dayText.size(), dayCount);
    std::vector<std::string> days;
    for (int day = 1; day <= dayCount; ++day) days.push_back(std::to_string(day));
    // Day 31 asks for index 30, which a 30-day month clamps to 29, its last day.
    Fill(days, today.day - 1, Selection::Silent);
}

}  // namespace korvane::main
