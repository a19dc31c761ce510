/*
 * Turns the text of an attendance answer into a map from day to status code. Read checks the
 * transport first, then the parsed envelope, and passes each record's name to CodeOf, which tries
 * a whole number before the status words. An unreadable record costs only itself, whereas a failed
 * answer yields an error and no days.
 */
#include "tracking/attendance/AttendenceRecords.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/Log.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/records/RegionRecords.h"
#include "tracking/attendance/AttendenceStatus.h"

namespace korvane::main {
namespace {

struct StatusWord {
    std::string_view word;  // lower case
    int32_t code;
};
// The words must be in lower case because SameWord lowers only the text it is given.
constexpr StatusWord kStatusWords[] = {
    {"hadir", AttendenceStatus::kAttendance}, {"terlambat", AttendenceStatus::kLate},
    {"izin", AttendenceStatus::kPermit},      {"alpa", AttendenceStatus::kAbsent},
    {"absen", AttendenceStatus::kAbsent},     {"tepat waktu", AttendenceStatus::kOnTime},
};

bool SameWord(std::string_view text, std::string_view lower) {
    // Comparing the sizes first keeps std::equal from reading past the end of `lower`.
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::optional<int32_t> AttendenceRecords::CodeOf(std::string_view name) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    name = name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
    int32_t code = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The number must fill the whole name: "3" gives 3, while "3 x" goes on to the word table and
    // ends as nothing. Numbers without a named status, such as 7, are returned as they are.
    if (error == std::errc{} && end == name.data() + name.size()) return code;
    for (const StatusWord& status : kStatusWords)
        if (SameWord(name, status.word)) return status.code;
    return std::nullopt;
}

engine::Result<AttendenceRecords::Days> AttendenceRecords::Read(bool success, const std::string& text) {
    if (!success) return engine::Error{"Attendance: " + text};
    engine::Log::Debug(text);
    auto answer = CustomExtension::FromJson<ResponseDataArray<BasicDatabase>>(text);
    if (!answer.IsSuccess())
        return engine::Error{answer.message.empty() ? "Attendance: the answer is not a success"
                                                    : answer.message};
    Days days;
    for (const BasicDatabase& record : answer.data) {
        const auto code = CodeOf(record.name);
        const auto date = platform::CivilDate::Parse(record.id);
        if (!code || !date) {
            engine::Log::Warning("Attendance: ignoring the record '" + record.id + "' = '" + record.name +
                                 "'");
            continue;
        }
        // A later record for the same day replaces the earlier one.
        days[*date] = *code;
    }
    return days;
}

}  // namespace korvane::main
