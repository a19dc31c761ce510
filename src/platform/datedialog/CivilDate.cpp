/*
 * Implements calendar arithmetic, parsing and formatting for a plain year, month and day. Month
 * lengths and weekdays come from std::chrono, while month shifts are done on a single running
 * month number. Parse accepts a date only after IsValid has passed it; the other methods work on
 * the fields as they are.
 */
#include "platform/datedialog/CivilDate.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace platform {
namespace {

std::chrono::year_month_day ToChrono(const CivilDate& date) {
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

// Reads a run of digits at `pos`; advances past it.
std::optional<int> Number(std::string_view text, size_t& pos, size_t maxDigits) {
    // Stops after maxDigits even if more digits follow, leaving them for the caller to reject. In
    // "2024/123/5" the month reads as 12, and the 3 then fails the separator check. The callers'
    // limits of 4 and 2 also keep the value within int.
    size_t end = pos;
    while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == pos) return std::nullopt;
    int value = 0;
    std::from_chars(text.data() + pos, text.data() + end, value);
    pos = end;
    return value;
}

// The width is a minimum: 3 at width 2 becomes "03", while 12 at width 1 stays "12".
void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

bool CivilDate::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

int CivilDate::DaysInMonth(int year, int month) {
    // Returning 0 for a month out of range means that no day can pass a check against the length.
    if (month < 1 || month > 12) return 0;
    using namespace std::chrono;
    auto last = year_month_day_last{std::chrono::year{year},
                                    month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int CivilDate::Weekday() const {
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{ToChrono(*this)}}.c_encoding());
}

CivilDate CivilDate::AddMonths(int months) const {
    // Counting months from zero lets division carry across years. January 2024 minus one month is
    // 2024 * 12 + 0 - 1 = 24287, which splits into year 2023 and remainder 11, so December.
    int index = year * 12 + (month - 1) + months;
    CivilDate moved{index / 12, index % 12 + 1, day};
    if (index < 0) moved = {0, 1, day};  // far outside any calendar the app shows
    // The clamp comes last because it needs the target month: 31 January 2024 plus one month
    // becomes 29 February.
    moved.day = std::min(day, DaysInMonth(moved.year, moved.month));
    return moved;
}

std::optional<CivilDate> CivilDate::Parse(std::string_view text) {
    size_t pos = 0;
    auto year = Number(text, pos, 4);
    // The year must have exactly four digits, and something must follow it, since the separator is
    // read next.
    if (!year || pos != 4 || pos >= text.size()) return std::nullopt;
    const char separator = text[pos];
    if (separator != '/' && separator != '-') return std::nullopt;
    ++pos;
    auto month = Number(text, pos, 2);
    if (!month || pos >= text.size() || text[pos] != separator) return std::nullopt;
    ++pos;
    auto day = Number(text, pos, 2);
    // The day may end the text or be followed by a space or "T"; whatever comes after that is
    // ignored, not checked.
    if (!day || (pos < text.size() && text[pos] != ' ' && text[pos] != 'T')) return std::nullopt;
    CivilDate date{*year, *month, *day};
    if (!date.IsValid()) return std::nullopt;
    return date;
}

std::string CivilDate::Format(std::string_view pattern) const {
    std::string out;
    size_t i = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Only a run of exactly four counts as the year. Other runs of "y" fall through to the
        // last branch, which copies one character and looks again from the next.
        if (c == 'y' && run('y') == 4) {
            AppendPadded(out, year, 4);
            i += 4;
        } else if (c == 'M' && run('M') <= 2) {
            size_t n = run('M');
            AppendPadded(out, month, static_cast<int>(n));
            i += n;
        } else if (c == 'd' && run('d') <= 2) {
            size_t n = run('d');
            AppendPadded(out, day, static_cast<int>(n));
            i += n;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace platform
