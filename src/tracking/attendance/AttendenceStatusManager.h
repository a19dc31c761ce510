#pragma once
// Asks the back-end for a month's attendance whenever its calendar shows a month, and colours the calendar's
// day cells from the answer: a day's record ("yyyy-MM-dd" and its status code) gives its colour, a day to
// come is cleared, and a past day without a record keeps the neutral cell colour. Failures only reach the
// error log; the cells are coloured either way.

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "tracking/attendance/AttendenceRecords.h"
#include "tracking/calendar/CalenderManager.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class AttendenceStatusManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(AttendenceStatusManager)
public:
    engine::Ref<quil::ui::CalenderManager> calender;

    // On this object, else among its children, else the first among the loaded objects.
    bool HasCalender();

    // The attendance request for `month` (1 to 12) of `year`, answered to Callback; the running request.
    engine::RoutineHandle GetStatus(int32_t year, int32_t month);
    void OnMonthChanged(int32_t year, uint8_t month) { GetStatus(year, month); }
    // Colours every cell of the calendar from an answer for the month it shows.
    void Callback(bool success, const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Starting();
    void Colour(const AttendenceRecords::Days& records);
};

}  // namespace korvane::main
