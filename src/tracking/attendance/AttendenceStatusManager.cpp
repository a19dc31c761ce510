#include "tracking/attendance/AttendenceStatusManager.h"

#include <charconv>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/CustomExtension.h"
#include "net/Envelopes.h"
#include "net/Server.h"
#include "platform/datedialog/CalendarClock.h"
#include "sales/records/RegionRecords.h"
#include "tracking/attendance/AttendenceStatus.h"

namespace korvane::main {
namespace {

std::string DayKey(int32_t year, int32_t month, int32_t day) {
    char key[48];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", year, month, day);
    return key;
}

}  // namespace

bool AttendenceStatusManager::HasCalender() {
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
        calender->onMonthChanged = [self](int32_t year, uint8_t month) {
            if (self) self->OnMonthChanged(year, month);
        };
    }
    const platform::CivilDate today = platform::CalendarClock::Today();
    co_await GetStatus(today.year, today.month);
}

void AttendenceStatusManager::OnDestroy() {
    // The calendar may outlive this component; it must not call into it afterwards.
    if (calender) calender->onMonthChanged = nullptr;
}

engine::RoutineHandle AttendenceStatusManager::GetStatus(int32_t year, int32_t month) {
    engine::Ref<AttendenceStatusManager> self(this);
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
    Colour(ReadRecords(success, text));
}

std::map<std::string, int32_t> AttendenceStatusManager::ReadRecords(bool success, const std::string& text) {
    std::map<std::string, int32_t> records;
    if (!success) {
        engine::Log::Error("Attendance: " + text);
        return records;
    }
    engine::Log::Debug(text);
    auto answer = CustomExtension::FromJson<ResponseDataArray<BasicDatabase>>(text);
    if (!answer.IsSuccess()) {
        engine::Log::Error(answer.message.empty() ? "Attendance: the answer is not a success"
                                                  : answer.message);
        return records;
    }
    for (const BasicDatabase& record : answer.data) {
        int32_t code = 0;
        auto [end, error] =
            std::from_chars(record.name.data(), record.name.data() + record.name.size(), code);
        const auto date = platform::CivilDate::Parse(record.id);
        if (error != std::errc{} || end != record.name.data() + record.name.size() || !date) {
            engine::Log::Warning("Attendance: ignoring the record '" + record.id + "' = '" + record.name +
                                 "'");
            continue;
        }
        records[date->Format("yyyy-MM-dd")] = code;
    }
    return records;
}

void AttendenceStatusManager::Colour(const std::map<std::string, int32_t>& records) {
    if (!HasCalender()) return;
    const auto now = platform::CalendarClock::Now();
    for (quil::ui::CalenderDayItem* cell : calender->DayItems()) {
        auto* status = cell->GetComponent<AttendenceStatus>();
        if (!status) continue;
        if (cell->IsBlank()) {
            status->Set(AttendenceStatus::kAttendance);
        } else if (cell->Date() > now) {
            status->Set(AttendenceStatus::kNotApplicable);
        } else if (auto found = records.find(DayKey(cell->Year, cell->Month, cell->Day));
                   found != records.end()) {
            status->Set(found->second);
        } else {
            status->SetNoRecord();
        }
    }
}

}  // namespace korvane::main
