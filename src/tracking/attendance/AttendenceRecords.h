#pragma once
// The day records of an attendance answer (GetAttendenceStatus): one record per day, its `id` the day
// ("yyyy-MM-dd") and its `name` the status, as the code (AttendenceStatus) or, as other back-ends write
// it, the status word ("Hadir", "Terlambat", "Izin", "Alpa" or "Absen", "Tepat Waktu", in any letter case).
// Both attendance screens read answers through it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "platform/datedialog/CivilDate.h"

namespace korvane::main {

class AttendenceRecords {
public:
    using Days = std::map<platform::CivilDate, int32_t>;

    // Day to status code. Fails, with the text to log, when the transport failed or the answer is not a
    // success; records without a readable day or code are left out with a warning.
    static engine::Result<Days> Read(bool success, const std::string& text);
    // The status code a record's `name` stands for, blanks around it ignored; nothing when it names none.
    static std::optional<int32_t> CodeOf(std::string_view name);
};

}  // namespace korvane::main
