#include "support/Tools.h"

#include <idn2.h>

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "net/json/JsonWriter.h"

namespace korvane::main {

namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

void EraseAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

template <class Int>
bool ParseWhole(std::string_view text, Int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Puts a "." after every character whose place from the right is a positive multiple of 3.
std::string Money(std::string_view characters, bool negative, bool insertWhitespace, bool showUnit) {
    std::string money;
    if (showUnit) money += "Rp";
    if (insertWhitespace) money += ' ';
    const std::size_t n = characters.size();
    for (std::size_t i = 0; i < n; ++i) {
        money += characters[i];
        const std::size_t fromRight = n - 1 - i;
        if (fromRight > 0 && fromRight % 3 == 0) money += '.';
    }
    // A digit count that is a multiple of three would otherwise leave a dot right after the sign.
    if (negative) ReplaceAll(money, "-.", "-");
    return money;
}

// Zero-padded to `width` digits after the sign, as the "00" and "0000" number formats write.
std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

struct MonthNames {
    std::string_view indonesian, indonesianShort, english, englishShort;
};

constexpr std::array<MonthNames, 12> kMonthNames{{
    {"Januari", "Jan", "January", "Jan"},
    {"Februari", "Feb", "February", "Feb"},
    {"Maret", "Mar", "March", "Mar"},
    {"April", "Apr", "April", "Apr"},
    {"Mei", "Mei", "May", "May"},
    {"Juni", "Jun", "June", "Jun"},
    {"Juli", "Jul", "July", "Jul"},
    {"Agustus", "Ags", "August", "Aug"},
    {"September", "Sep", "September", "Sep"},
    {"Oktober", "Okt", "October", "Oct"},
    {"November", "Nov", "November", "Nov"},
    {"Desember", "Des", "December", "Dec"},
}};

struct MonthAlias {
    std::string_view name;
    std::uint8_t index;
};

// One row per month.
// clang-format off
constexpr std::array<MonthAlias, 47> kMonthAliases{{
    {"january", 0},   {"januari", 0},   {"jan", 0},     {"1", 0},
    {"february", 1},  {"februari", 1},  {"feb", 1},     {"2", 1},
    {"march", 2},     {"maret", 2},     {"mar", 2},     {"3", 2},
    {"april", 3},     {"apr", 3},       {"4", 3},
    {"may", 4},       {"mei", 4},       {"5", 4},
    {"june", 5},      {"juni", 5},      {"jun", 5},     {"6", 5},
    {"july", 6},      {"juli", 6},      {"jul", 6},     {"7", 6},
    {"august", 7},    {"agustus", 7},   {"aug", 7},     {"ags", 7},  {"8", 7},
    {"september", 8}, {"sep", 8},       {"9", 8},
    {"october", 9},   {"oktober", 9},   {"oct", 9},     {"okt", 9},  {"10", 9},
    {"november", 10}, {"nov", 10},      {"11", 10},
    {"december", 11}, {"desember", 11}, {"dec", 11},    {"des", 11}, {"12", 11},
}};
// clang-format on

std::time_t ShiftedNow(float secondFromNow) {
    using namespace std::chrono;
    auto now = engine::Clock::Now();
    // About three centuries either way: far beyond any caller, and safe from overflowing the clock.
    constexpr double kLimit = 1e10;
    if (!std::isfinite(secondFromNow) || std::fabs(secondFromNow) > kLimit) {
        char shown[32];
        const auto written = std::to_chars(shown, shown + sizeof shown, secondFromNow).ptr;
        engine::Log::Warning("Tools: ignoring an unusable time offset of " + std::string(shown, written) +
                             " s");
    } else if (secondFromNow != 0) {
        now += duration_cast<system_clock::duration>(duration<double>(secondFromNow));
    }
    return system_clock::to_time_t(floor<std::chrono::seconds>(now));
}

std::tm LocalTime(std::time_t seconds) { return engine::Clock::LocalParts(seconds).value_or(std::tm{}); }

std::tm LocalNow(float secondFromNow) { return LocalTime(ShiftedNow(secondFromNow)); }

std::string FormatLocal(std::time_t seconds, const char* format) {
    const std::tm local = LocalTime(seconds);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

std::string FormatLocalNow(float secondFromNow, const char* format) {
    return FormatLocal(ShiftedNow(secondFromNow), format);
}

// The whitespace of the address patterns' "\s": the Unicode space separators, line and paragraph
// separators, tab to carriage return, and next line.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool HasWhiteSpace(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at = engine::utf8::Next(text, at))
        if (IsWhiteSpace(engine::utf8::Decode(text, at).codePoint)) return true;
    return false;
}

// A malformed byte reads as U+FFFD, which is not whitespace.
bool IsBlank(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at = engine::utf8::Next(text, at))
        if (!IsWhiteSpace(engine::utf8::Decode(text, at).codePoint)) return false;
    return true;
}

// IDNA ToASCII (UTS #46, non-transitional), with its DNS length check: no empty label except the root
// after a final dot. libidn2 checks label and domain lengths but lets empty labels through.
// NOTE: this stays on libidn2 although ICU is linked for letter case: ICU's UTS #46 conversion accepts
// symbols that IDNA2008 disallows (a snowman domain converts), which libidn2 refuses.
std::optional<std::string> ToAscii(std::string_view domain) {
    if (domain.find('\0') != std::string_view::npos) return std::nullopt;
    char* converted = nullptr;
    const int rc = idn2_to_ascii_8z(std::string(domain).c_str(), &converted, IDN2_NONTRANSITIONAL);
    if (rc != IDN2_OK) {
        idn2_free(converted);
        return std::nullopt;
    }
    std::string ascii(converted);
    idn2_free(converted);
    for (std::size_t start = 0;;) {
        const std::size_t dot = ascii.find('.', start);
        const bool last = dot == std::string::npos;
        const bool empty = (last ? ascii.size() : dot) == start;
        if (empty && !(last && start > 0)) return std::nullopt;
        if (last) return ascii;
        start = dot + 1;
    }
}

// NOTE: both address patterns are matched here by hand, in one pass without backtracking. Their time limits
// exist to stop a runaway regular-expression engine; a linear matcher cannot run away, so it needs none.
//
// "(@)(.+)$" replaced by "@" and the ASCII form of the domain. '.' matches anything but '\n', and '$' matches
// at the end or just before a final '\n', so the domain runs from the first "@" that has no inner '\n' after
// it to the end, less a final '\n'. Without a match the address stays as it is; nullopt when the domain
// cannot be converted.
std::optional<std::string> DomainMapper(std::string_view email) {
    const std::size_t end = email.ends_with('\n') ? email.size() - 1 : email.size();
    const std::size_t innerNewline = email.substr(0, end).rfind('\n');
    const std::size_t at = email.find('@', innerNewline == std::string_view::npos ? 0 : innerNewline + 1);
    if (at == std::string_view::npos || at + 1 >= end) return std::string(email);
    const auto ascii = ToAscii(email.substr(at + 1, end - at - 1));
    if (!ascii) return std::nullopt;
    return std::string(email.substr(0, at + 1)) + *ascii + std::string(email.substr(end));
}

// "^[^@\s]+@[^@\s]+\.[^@\s]+$" (case-blind, which changes nothing here): no whitespace, exactly one "@" with
// something before it, and a dot in the domain with something on both sides. '$' as above.
bool MatchesAddressShape(std::string_view address) {
    if (address.ends_with('\n')) address.remove_suffix(1);
    if (HasWhiteSpace(address)) return false;
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = address.substr(at + 1);
    const std::size_t dot = domain.find('.', 1);
    return dot != std::string_view::npos && dot + 1 < domain.size();
}

}  // namespace

std::string Tools::ToMoney(std::int64_t number, bool insertWhitespace, bool showUnit) {
    return Money(std::to_string(number), number < 0, insertWhitespace, showUnit);
}

std::string Tools::ToMoney(std::string_view text, bool insertWhitespace, bool showUnit) {
    std::int64_t number = 0;
    if (!ParseWhole(text, number))
        throw std::invalid_argument("ToMoney: \"" + std::string(text) + "\" is not a 64-bit integer");
    return Money(text, number < 0, insertWhitespace, showUnit);
}

std::string Tools::MoneyToNumber(std::string_view text) {
    std::string number = LowerAscii(text);
    // The order matters: removing "-" first lets "r-p" fall out as "rp".
    for (std::string_view what : {"-", "rp", " ", ",", "."}) EraseAll(number, what);
    return number;
}

std::string Tools::ToStringMonth(std::int32_t index, bool isShortName, std::string_view language) {
    if (index < 0 || index > 11) return "-";
    const MonthNames& names = kMonthNames[static_cast<std::size_t>(index)];
    if (language == "EN") return std::string(isShortName ? names.englishShort : names.english);
    return std::string(isShortName ? names.indonesianShort : names.indonesian);
}

std::uint8_t Tools::ToIntMonth(std::string_view name) {
    const std::string lower = LowerAscii(name);
    for (const auto& alias : kMonthAliases)
        if (alias.name == lower) return alias.index;
    return 12;
}

std::string Tools::FormatDate(std::string_view dateRaw, DateFormat dateFormat) {
    const std::string_view date = dateRaw.substr(0, 10);
    std::array<std::int16_t, 3> parts{};  // year, month, day
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dash = date.find('-', start);
        const bool last = i + 1 == parts.size();
        if (last != (dash == std::string_view::npos) ||
            !ParseWhole(date.substr(start, last ? std::string_view::npos : dash - start), parts[i]))
            throw std::invalid_argument("FormatDate: \"" + std::string(dateRaw) +
                                        "\" is not a yyyy-MM-dd date");
        start = dash + 1;
    }
    const auto [year, month, day] = parts;
    switch (dateFormat) {
        case DateFormat::DD_MM_YYYY:
            return Padded(day, 2) + "-" + Padded(month, 2) + "-" + Padded(year, 4);
        case DateFormat::DD_MMM_YYYY:
            return std::to_string(day) + " " + ToStringMonth(month - 1, true) + " " + std::to_string(year);
        case DateFormat::D_M_Y:
            return std::to_string(day) + " " + ToStringMonth(month - 1) + " " + std::to_string(year);
        default:
            return std::string(date);
    }
}

std::string Tools::GetLastDate(std::int8_t month, std::int16_t year) {
    if (year == 0 || month < 0) {
        const std::tm local = LocalNow(0);
        if (year == 0) year = static_cast<std::int16_t>(local.tm_year + 1900);
        if (month < 0) month = static_cast<std::int8_t>(local.tm_mon);
    }
    if (month > 11) return std::to_string(year);
    std::string_view days = "31";
    if (month == 3 || month == 5 || month == 8 || month == 10) days = "30";
    if (month == 1) days = year % 4 == 0 ? "29" : "28";
    return std::to_string(year) + "-" + std::to_string(month + 1) + "-" + std::string(days);
}

std::uint8_t Tools::GetMonthTotalDay(std::int8_t month, std::int16_t year) {
    const std::string lastDate = GetLastDate(month, year);
    engine::Log::Debug(lastDate);
    // The day count is the last part: a negative year would add a "-" in front of the first.
    const std::size_t dash = lastDate.rfind('-');
    std::uint8_t days = 0;
    if (dash == std::string::npos || dash == 0 ||
        !ParseWhole(std::string_view(lastDate).substr(dash + 1), days)) {
        engine::Log::Warning("GetMonthTotalDay: month index " + std::to_string(month) + " has no days");
        return 0;
    }
    return days;
}

std::string Tools::DateTimeText(std::time_t seconds) { return FormatLocal(seconds, "%Y-%m-%d %H:%M:%S"); }
std::string Tools::DateTimeNow(float secondFromNow) {
    return FormatLocalNow(secondFromNow, "%Y-%m-%d %H:%M:%S");
}
std::string Tools::DateShortNow(float secondFromNow) { return FormatLocalNow(secondFromNow, "%Y-%m-%d"); }
std::string Tools::TimeShortNow(float secondFromNow) { return FormatLocalNow(secondFromNow, "%H:%M:%S"); }

std::int64_t Tools::TimeToSeconds(std::int32_t seconds, std::int32_t minutes, std::int32_t hours,
                                  std::int32_t days) {
    // Wraps like a 32-bit product, without the undefined behaviour of signed overflow.
    auto product = [](std::int32_t value, std::uint32_t factor) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * factor);
    };
    return std::int64_t{seconds} + product(minutes, 60) + product(hours, 3600) + product(days, 86400);
}

std::int64_t Tools::TimeToSeconds(std::chrono::local_time<std::chrono::system_clock::duration> dateTime) {
    using namespace std::chrono;
    const auto sinceMidnight = floor<std::chrono::seconds>(dateTime) - floor<days>(dateTime);
    return sinceMidnight.count();
}

std::string Tools::GetValidInterPhoneNumber(std::string_view phoneNumber) {
    if (phoneNumber.starts_with('0')) return "62" + std::string(phoneNumber.substr(1));
    if (phoneNumber.starts_with('+')) return std::string(phoneNumber.substr(1));
    return std::string(phoneNumber);
}

std::vector<std::string> Tools::SplitString(std::string_view text, std::uint8_t charCount) {
    std::vector<std::string> pieces;
    if (charCount == 0) {
        engine::Log::Warning("SplitString: a piece must hold at least one character");
        return pieces;
    }
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t length = engine::utf8::OffsetOf(text.substr(start), charCount);
        pieces.emplace_back(text.substr(start, length));
        start += length;
    }
    return pieces;
}

std::string Tools::GetPlatform() {
    switch (engine::Engine::Get().application().platform()) {
        case engine::RuntimePlatform::Android:
            return "ANDROID";
        case engine::RuntimePlatform::IPhonePlayer:
            return "iPHONE";
        default:
            return "PC";
    }
}

bool Tools::IsValidEmail(std::string_view email) {
    // Bytes that are not UTF-8 cannot be told apart from whitespace, so they make no address.
    if (!engine::utf8::IsValid(email) || IsBlank(email)) return false;
    const auto mapped = DomainMapper(email);
    return mapped && MatchesAddressShape(*mapped);
}

void Tools::AppendJsonPair(std::string& json, std::string_view key, std::string_view value) {
    net::json::Append(json, key);
    json += ": ";
    net::json::Append(json, value);
}

}  // namespace korvane::main
