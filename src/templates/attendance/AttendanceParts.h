#pragma once
// What the attendance and date templates share: the day names of a Sunday-first week and the month names
// the date labels use.

#include <array>
#include <string>

namespace templates::attendance {

inline constexpr std::array<const char*, 7> kWeekdays{"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};

// January first, in the app's language.
std::array<std::string, 12> MonthNames();

void RegisterAttendanceScene();  // the screen and its day cell
void RegisterDateTemplates();    // the date dialog and the date button

}  // namespace templates::attendance
