/*
 * Lists the months of a year and passes the chosen one, with the chosen year, on to the day
 * generator.
 */
#include "ui/GenerateDropdownMonth.h"

#include <charconv>
#include <string>
#include <vector>

#include "support/Tools.h"
#include "ui/GenerateDropdownDate.h"
#include "ui/GenerateDropdownYear.h"

namespace korvane::main {

void GenerateDropdownMonth::Generate(std::int16_t year) {
    const CalendarDay today = Today();
    const bool currentYear = year == 0 || year == today.year;
    // If today is in June (5), the current year gives 0 to 5, or 5 alone with startNow; another
    // year gives 0 to 11.
    const int first = currentYear && startNow ? today.month : 0;
    const int last = currentYear ? today.month : 11;
    std::vector<std::string> months;
    for (int month = first; month <= last; ++month)
        months.push_back(Tools::ToStringMonth(month, false, "ID"));
    // Set before Fill, whose notification runs OnSelectionChanged, which reads it.
    firstMonth_ = first;
    Fill(months, last - first, Selection::Notify);
}

void GenerateDropdownMonth::OnSelectionChanged(int index) {
    auto* day = FindInScreen<GenerateDropdownDate>();
    auto* year = FindInScreen<GenerateDropdownYear>();
    if (day && year) {
        // A year generator that has not generated yet reads as 0: the current year.
        const std::string yearText = year->GetValue();
        std::int16_t chosenYear = 0;
        std::from_chars(yearText.data(), yearText.data() + yearText.size(), chosenYear);
        // The index counts from the first option: with firstMonth_ 5, index 0 means June.
        day->Generate(static_cast<std::int8_t>(firstMonth_ + index), chosenYear);
    }
    RunCallback();
}

}  // namespace korvane::main
