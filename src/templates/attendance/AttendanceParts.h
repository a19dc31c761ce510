#pragma once
// What the attendance and date templates share: the day names of a Sunday-first week, the month names the
// date labels use, the month buttons, and the look of each attendance status.

#include <array>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Build.h"

namespace templates::attendance {

inline constexpr std::array<const char*, 7> kWeekdays{"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
inline constexpr std::array<const char*, 7> kWeekdayNames{"Minggu", "Senin", "Selasa", "Rabu",
                                                          "Kamis",  "Jumat", "Sabtu"};

struct Status {
    const char* name;
    // Light, so that the dark day numbers stay readable on it.
    engine::Color tint;
    // Dark enough to read as text on white and on the light grey (4.5:1).
    engine::Color ink;
};
// By status code: attendance, late, permit, absent, on time.
inline const std::array<Status, 5> kStatuses{{
    {"Hadir", engine::Color::FromBytes(125, 170, 235), engine::Color::FromBytes(35, 95, 195)},
    {"Terlambat", engine::Color::FromBytes(245, 170, 100), engine::Color::FromBytes(170, 80, 0)},
    {"Izin", engine::Color::FromBytes(245, 210, 95), engine::Color::FromBytes(125, 95, 0)},
    {"Absen", engine::Color::FromBytes(235, 115, 105), engine::Color::FromBytes(195, 45, 35)},
    {"Tepat Waktu", engine::Color::FromBytes(125, 200, 145), engine::Color::FromBytes(25, 120, 55)},
}};

// A round grey button `name` with a bold glyph, within a finger-sized tap area; "Face" is the round part.
engine::ui::Node MonthButton(engine::ui::Node parent, const std::string& name, const std::string& glyph);
// How far a month button's tap area reaches past its round face on each side.
float MonthButtonOverhang();

// January first, in the app's language: in full, and short as a day is written ("5 Mar 2024").
std::array<std::string, 12> MonthNames();
std::array<std::string, 12> ShortMonthNames();

void RegisterAttendanceScene();  // the screen and its day cell
void RegisterLogsScene();        // the month list and its row
void RegisterDateTemplates();    // the date dialog and the date button

}  // namespace templates::attendance
