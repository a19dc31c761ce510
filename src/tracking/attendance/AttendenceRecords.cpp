/*
 * Turns the raw text of an attendance answer into a map from day to status code. A failed
 * transport or an unsuccessful answer ends the read with an error, while a single bad record costs
 * only that record.
 */
#include "tracking/attendance/AttendenceRecords.h"

#include <charconv>

#include "engine/Log.h"
#include "net/CustomExtension.h"
#include "net/Envelopes.h"
#include "sales/records/RegionRecords.h"

namespace korvane::main {

engine::Result<AttendenceRecords::Days> AttendenceRecords::Read(bool success, const std::string& text) {
    if (!success) return engine::Error{"Attendance: " + text};
    engine::Log::Debug(text);
    auto answer = CustomExtension::FromJson<ResponseDataArray<BasicDatabase>>(text);
    if (!answer.IsSuccess())
        return engine::Error{answer.message.empty() ? "Attendance: the answer is not a success"
                                                    : answer.message};
    Days days;
    for (const BasicDatabase& record : answer.data) {
        int32_t code = 0;
        // The number must fill the whole name: "3" is accepted, but "3x" stops before the end and
        // an empty name reports an error, so both are skipped.
        auto [end, error] =
            std::from_chars(record.name.data(), record.name.data() + record.name.size(), code);
        const auto date = platform::CivilDate::Parse(record.id);
        if (error != std::errc{} || end != record.name.data() + record.name.size() || !date) {
            engine::Log::Warning("Attendance: ignoring the record '" + record.id + "' = '" + record.name +
                                 "'");
            continue;
        }
        // When a day comes twice the later record wins. The map keeps days in ascending order,
        // which the log list walks backwards.
        days[*date] = code;
    }
    return days;
}

}  // namespace korvane::main
