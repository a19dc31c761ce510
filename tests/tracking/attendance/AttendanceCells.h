#pragma once
// Reads the attendance calendar the way the screen shows it: each day cell's colour and whether it can be
// pressed, and the colour a status code should give it.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "tracking/attendance/AttendenceStatus.h"
#include "tracking/calendar/CalenderManager.h"

namespace attendance_test {

using korvane::main::AttendenceStatus;
using quil::ui::CalenderDayItem;
using quil::ui::CalenderManager;

inline CalenderManager* ShownCalendar() { return engine::Engine::Get().FindObjectOfType<CalenderManager>(); }

// The cell of `day` in the shown month.
inline CalenderDayItem* Cell(int day) {
    for (CalenderDayItem* cell : ShownCalendar()->DayItems())
        if (cell->Day == day) return cell;
    return nullptr;
}

inline engine::Color ColourOf(const CalenderDayItem& cell) {
    return cell.GetComponent<AttendenceStatus>()->target->color;
}

// What the cell template gives a status code.
inline engine::Color ColourFor(const CalenderDayItem& cell, int code) {
    const AttendenceStatus& s = *cell.GetComponent<AttendenceStatus>();
    switch (code) {
        case AttendenceStatus::kAttendance:
            return s.attendance;
        case AttendenceStatus::kLate:
            return s.late;
        case AttendenceStatus::kPermit:
            return s.permit;
        case AttendenceStatus::kAbsent:
            return s.absent;
        default:
            return code < 0 ? engine::Color{0, 0, 0, 0} : s.onTime;
    }
}

inline std::string Describe(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace attendance_test
