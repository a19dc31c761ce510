/*
 * Builds a descending list of years and hands a newly chosen year on to the screen's month
 * dropdown.
 */
#include "ui/GenerateDropdownYear.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "ui/GenerateDropdownMonth.h"

namespace korvane::main {

void GenerateDropdownYear::Generate() {
    const int newest = startNow ? Today().year + startFrom : startFrom;
    // The + 1 counts the newest year itself: in 2024 with startFrom 0 and endFrom 20 the list runs
    // from 2024 to 2005, twenty entries.
    const int oldest = std::max(startNow ? Today().year - endFrom + 1 : startFrom - endFrom + 1, 1);
    if (newest < oldest)
        engine::Log::Warning("GenerateDropdownYear on " + gameObject().Path() + ": no years from " +
                             std::to_string(newest) + " down to " + std::to_string(oldest));
    std::vector<std::string> years;
    for (int year = newest; year >= oldest; --year) years.push_back(std::to_string(year));
    Refill(years);
}

void GenerateDropdownYear::OnSelectionChanged(int) {
    if (auto* month = FindInScreen<GenerateDropdownMonth>()) {
        const std::string text = GetValue();
        // Text that is not a number leaves this at 0, and the month generator then receives 0.
        std::int16_t year = 0;
        std::from_chars(text.data(), text.data() + text.size(), year);
        month->Generate(year);
    }
    RunCallback();
}

}  // namespace korvane::main
