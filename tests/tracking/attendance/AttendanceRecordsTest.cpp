// Reading an attendance answer: the day records of the reference back-end (a code per day) and of back-ends
// that name the status in words.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tracking/attendance/AttendenceRecords.h"
#include "tracking/attendance/AttendenceStatus.h"

namespace attendance_test {
namespace {

using korvane::main::AttendenceRecords;
using korvane::main::AttendenceStatus;
using platform::CivilDate;

// Pins down how a status text becomes a code. Letter case and surrounding white space do not
// matter, but the whole text has to match: "Hadir!" and "4 Hadir" give no code. A number is taken
// as it is, so "19" gives 19 although no status is named for it.
TEST(AttendanceRecords, StatusWordsAndCodesNameTheirCode) {
    struct Case {
        const char* name;
        // Empty when the text names no status; this differs from -1, which is a code that can be
        // read.
        std::optional<int32_t> code;
    };
    const std::vector<Case> cases = {
        {"0", AttendenceStatus::kAttendance},
        {"4", AttendenceStatus::kOnTime},
        {"19", 19},
        {"-1", AttendenceStatus::kNotApplicable},
        {" 2 ", AttendenceStatus::kPermit},
        {"Hadir", AttendenceStatus::kAttendance},
        {"HADIR", AttendenceStatus::kAttendance},
        {"Terlambat", AttendenceStatus::kLate},
        {"terlambat", AttendenceStatus::kLate},
        {"Izin", AttendenceStatus::kPermit},
        {"  iZiN\t", AttendenceStatus::kPermit},
        {"Alpa", AttendenceStatus::kAbsent},
        {"Absen", AttendenceStatus::kAbsent},
        {"ABSEN\n", AttendenceStatus::kAbsent},
        {"Tepat Waktu", AttendenceStatus::kOnTime},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"late", std::nullopt},
        {"Hadir!", std::nullopt},
        {"Tidak Hadir", std::nullopt},
        {"4 Hadir", std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes make the blank inputs visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_EQ(AttendenceRecords::CodeOf(c.name), c.code);
    }
}

// Of five records three become days. "Senin" is no date and "Cuti" no known status, so each of
// those two is dropped and logged while the records around them are still read.
TEST(AttendanceRecords, ADayIsReadFromEitherFormAndARecordWithoutADayIsLeftOut) {
    // Cleared so that the two messages looked for at the end can only come from this reading.
    engine::Log::ClearRecent();
    auto days = AttendenceRecords::Read(
        true, R"({"status":"success","message":"Data found","data":[)"
              R"({"id":"2024-03-01","name":"4"},{"id":"2024-03-04","name":"Terlambat"},)"
              R"({"id":"2024-03-05","name":" alpa "},{"id":"Senin","name":"Hadir"},)"
              R"({"id":"2024-03-06","name":"Cuti"}]})");
    // Has to stop the test on failure, since the value is read right after it.
    ASSERT_TRUE(days.ok()) << days.error();
    EXPECT_EQ(days.value(), (AttendenceRecords::Days{{CivilDate{2024, 3, 1}, AttendenceStatus::kOnTime},
                                                     {CivilDate{2024, 3, 4}, AttendenceStatus::kLate},
                                                     {CivilDate{2024, 3, 5}, AttendenceStatus::kAbsent}}));
    EXPECT_TRUE(engine::Log::Contains("ignoring the record 'Senin' = 'Hadir'"));
    EXPECT_TRUE(engine::Log::Contains("ignoring the record '2024-03-06' = 'Cuti'"));
}

}  // namespace
}  // namespace attendance_test
