/*
 * Connects the calendar to the attendance request and paints the answer onto its day cells. A
 * month change starts a request, the answer is checked against the month then on display, and the
 * records are matched to the cells by date. A failed answer takes the same path with an empty set
 * of records.
 */
#include "tracking/attendance/AttendenceStatusManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/Server.h"
#include "platform/datedialog/CalendarClock.h"
#include "tracking/attendance/AttendenceStatus.h"

namespace korvane::main {

bool AttendenceStatusManager::HasCalender() {
    // A calendar that was preset or found earlier is kept; the search goes from the nearest place
    // to the widest, and the result is stored for later calls.
    if (calender) return true;
    calender = GetComponent<quil::ui::CalenderManager>();
    if (!calender) calender = gameObject().GetComponentInChildren<quil::ui::CalenderManager>(true);
    if (!calender) calender = engine::Engine::Get().FindObjectOfType<quil::ui::CalenderManager>();
    return static_cast<bool>(calender);
}

void AttendenceStatusManager::Start() { StartRoutine(Starting()); }

engine::Routine AttendenceStatusManager::Starting() {
    if (HasCalender()) {
        engine::Ref<AttendenceStatusManager> self(this);
        // Assigned, not added: the calendar has a single handler, so this replaces any previous
        // one.
        calender->onMonthChanged = [self](int32_t year, uint8_t month) {
            if (self) self->OnMonthChanged(year, month);
        };
    }
    const platform::CivilDate today = platform::CalendarClock::Today();
    // Covers a calendar that showed its first month before the handler was set; one that starts
    // later asks through the handler itself.
    co_await GetStatus(today.year, today.month);
}

void AttendenceStatusManager::OnDestroy() {
    // The calendar may outlive this component; it must not call into it afterwards.
    if (calender) calender->onMonthChanged = nullptr;
}

engine::RoutineHandle AttendenceStatusManager::GetStatus(int32_t year, int32_t month) {
    engine::Ref<AttendenceStatusManager> self(this);
    // The requested year and month travel with the callback. If the user moves from January to
    // February before January's answer arrives, the calendar's month is 2, the captured one is 1,
    // and the answer is dropped.
    return Server::GetAttendenceStatus(
        year, month,
        [self, year, month](bool success, const std::string& text) {
            if (!self) return;
            // An answer for a month the calendar left meanwhile would colour the wrong month's cells.
            if (self->calender &&
                (self->calender->currentYear != year || self->calender->currentMonth != month)) {
                engine::Log::Debug("Attendance: dropping the answer for " + std::to_string(year) + "-" +
                                   std::to_string(month) + ", another month is shown");
                return;
            }
            self->Callback(success, text);
        },
        &gameObject());
}

void AttendenceStatusManager::Callback(bool success, const std::string& text) {
    auto days = AttendenceRecords::Read(success, text);
    if (!days) engine::Log::Error(days.error());
    // The calendar gets its colours either way.
    Colour(days ? days.value() : AttendenceRecords::Days{});
}

void AttendenceStatusManager::Colour(const AttendenceRecords::Days& records) {
    if (!HasCalender()) return;
    const auto now = platform::CalendarClock::Now();
    for (quil::ui::CalenderDayItem* cell : calender->DayItems()) {
        auto* status = cell->GetComponent<AttendenceStatus>();
        if (!status) continue;
        // Blank cells go first because they have no date to look up. Code 0 neither paints them
        // nor touches their button.
        if (cell->IsBlank()) {
            status->Set(AttendenceStatus::kAttendance);
        } else if (cell->Date() > now) {
            // Cells are compared by their midnight, so at 09:00 on 5 March the 6th is cleared,
            // while the 5th has already begun and is looked up like a past day.
            status->Set(AttendenceStatus::kNotApplicable);
        } else if (auto found = records.find({cell->Year, cell->Month, cell->Day}); found != records.end()) {
            status->Set(found->second);
        } else {
            // Also reached by today when it has no record yet, and by every begun day after a
            // failed answer.
            status->SetNoRecord();
        }
    }
}

}  // namespace korvane::main
