/*
 * Checks the static helpers of Tools for money, dates, clock texts, phone numbers, emails and
 * JSON, plus the date comparers and the palette, mostly by running tables of inputs against
 * expected results. Tests of a helper's warning clear the engine's recent log first, then search
 * it for the text. Tests that read the real time take readings around the call or allow a second
 * of drift, because the clock may tick in between. The ToolsClock tests also change the process's
 * TZ variable, which is shared state, so their fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/DateComparers.h"
#include "support/DateRecords.h"
#include "support/Tools.h"

using namespace korvane::main;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// ---- Money ----

struct MoneyCase {
    // Passed to ToMoney both as a number and as its decimal text; both forms must give the same
    // four results.
    std::int64_t number;
    const char* withBoth;     // insertWhitespace, showUnit
    const char* withNeither;  // neither flag
    const char* spaceOnly;    // insertWhitespace
    const char* unitOnly;     // showUnit
};

// Groups are counted from the right over the digits alone, so -999 gets no separator after its
// sign and -123456 gets just one. The space flag works without the unit, which leaves a leading
// blank as in " 999". The lowest 64-bit value has no positive counterpart in 64 bits, so this row
// breaks any version that negates the number before grouping it.
const MoneyCase kMoney[] = {
    {0, "Rp 0", "0", " 0", "Rp0"},
    {999, "Rp 999", "999", " 999", "Rp999"},
    {1000, "Rp 1.000", "1.000", " 1.000", "Rp1.000"},
    {1500000, "Rp 1.500.000", "1.500.000", " 1.500.000", "Rp1.500.000"},
    {-999, "Rp -999", "-999", " -999", "Rp-999"},
    {-1000, "Rp -1.000", "-1.000", " -1.000", "Rp-1.000"},
    {-123456, "Rp -123.456", "-123.456", " -123.456", "Rp-123.456"},
    {std::numeric_limits<std::int64_t>::min(), "Rp -9.223.372.036.854.775.808", "-9.223.372.036.854.775.808",
     " -9.223.372.036.854.775.808", "Rp-9.223.372.036.854.775.808"},
};

TEST(ToolsMoney, NumberAndTextGroupByThreesWithUnitAndSpaceAsFlagged) {
    for (const auto& c : kMoney) {
        SCOPED_TRACE(c.number);
        // The call without flags must equal the one with both flags set, so changing a default
        // shows up here.
        EXPECT_EQ(Tools::ToMoney(c.number), c.withBoth);
        EXPECT_EQ(Tools::ToMoney(c.number, true, true), c.withBoth);
        EXPECT_EQ(Tools::ToMoney(c.number, false, false), c.withNeither);
        EXPECT_EQ(Tools::ToMoney(c.number, true, false), c.spaceOnly);
        EXPECT_EQ(Tools::ToMoney(c.number, false, true), c.unitOnly);

        const std::string text = std::to_string(c.number);
        EXPECT_EQ(Tools::ToMoney(text), c.withBoth);
        EXPECT_EQ(Tools::ToMoney(text, false, false), c.withNeither);
        EXPECT_EQ(Tools::ToMoney(text, true, false), c.spaceOnly);
        EXPECT_EQ(Tools::ToMoney(text, false, true), c.unitOnly);
    }
}

// Text is grouped by its characters, not by its parsed value, so leading zeros stay and count as
// digits: "0012" has four, giving "0.012", and "-0001000" has seven after the sign, giving
// "-0.001.000".
TEST(ToolsMoney, TextIsGroupedAsItStands) {
    EXPECT_EQ(Tools::ToMoney(std::string("0012")), "Rp 0.012");
    EXPECT_EQ(Tools::ToMoney(std::string("-0001000")), "Rp -0.001.000");
}

// Text already grouped, padded with blanks, signed with "+" or carrying a unit is refused, so
// ToMoney's own output cannot be fed back to it. The last entry has twenty digits and exceeds the
// 64-bit range: the value is range-checked although the text is grouped as it stands.
TEST(ToolsMoney, TextThatIsNotAnIntegerThrows) {
    for (const char* text : {"", "-", "12a", "1.000", " 12", "12 ", "+5", "Rp 5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Tools::ToMoney(std::string(text)), std::invalid_argument);
    }
}

// This is not the inverse of ToMoney: the minus sign is lost, and both "." and "," are dropped
// wherever they stand, so "1,500.00" becomes "150000" with its decimals joined on. Other letters
// pass through, as "abc" shows, so the result is not guaranteed to be numeric.
TEST(ToolsMoney, MoneyToNumberStripsUnitSignAndSeparators) {
    const std::pair<const char*, const char*> cases[] = {
        {"Rp -1.500", "1500"},
        {"RP 1,500.00", "150000"},
        {"1.500.000", "1500000"},
        {"r-p5", "5"},  // the sign goes first, so what it split falls out as a unit
        {"", ""},
        {"abc", "abc"},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(Tools::MoneyToNumber(text), number) << text;
}

// ---- Months and dates ----

TEST(ToolsMonth, NamesPerLanguageAndColumn) {
    // The index counts from 0, and without further arguments the name is the long Indonesian one.
    EXPECT_EQ(Tools::ToStringMonth(0), "Januari");
    EXPECT_EQ(Tools::ToStringMonth(4), "Mei");
    EXPECT_EQ(Tools::ToStringMonth(4, true), "Mei");
    EXPECT_EQ(Tools::ToStringMonth(7, true), "Ags");
    EXPECT_EQ(Tools::ToStringMonth(11, true, "ID"), "Des");
    EXPECT_EQ(Tools::ToStringMonth(4, false, "EN"), "May");
    EXPECT_EQ(Tools::ToStringMonth(9, true, "EN"), "Oct");
    EXPECT_EQ(Tools::ToStringMonth(7, true, "en"), "Ags");  // only "EN" picks English
    // An index outside 0 to 11 gives "-" in either language instead of failing; FormatDate shows
    // the same "-" for month 13.
    for (int index : {-1, 12, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(Tools::ToStringMonth(index), "-");
        EXPECT_EQ(Tools::ToStringMonth(index, true, "EN"), "-");
    }
}

// ToIntMonth is not told the language or the length, so a spelling shared by several of the 48
// combinations must mean the same month in each. A new name that clashes with another month fails
// here.
TEST(ToolsMonth, EveryNameReadsBackAsItsIndex) {
    for (int index = 0; index < 12; ++index)
        for (bool isShort : {false, true})
            for (const char* language : {"ID", "EN"}) {
                const std::string name = Tools::ToStringMonth(index, isShort, language);
                EXPECT_EQ(Tools::ToIntMonth(name), index) << name;
            }
}

// The result 12, one past the last valid index, means "not a month", so callers must test for it
// before using the value as an index. Numbers count from 1 ("10" gives 9) and must be unpadded, so
// "01" is refused; blanks are not trimmed.
TEST(ToolsMonth, ToIntMonthIgnoresCaseButNothingElse) {
    const std::pair<const char*, int> cases[] = {
        {"AGS", 7},   {"Desember", 11}, {"dec", 11}, {"1", 0},  {"10", 9},  {"12", 11}, {"MAY", 4},
        {" jan", 12}, {"jan ", 12},     {"01", 12},  {"0", 12}, {"13", 12}, {"", 12},   {"janu", 12},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(Tools::ToIntMonth(name), index) << '"' << name << '"';
}

TEST(ToolsDate, FormatDateWritesEachFormat) {
    struct Case {
        const char* raw;
        DateFormat format;
        const char* shown;
    };
    // A time after the date is dropped. Day and month are padded in the numeric formats but not
    // beside a month name, and a short year is padded, not moved to this century: "24" becomes
    // "0024". A format value outside the enum falls back to year-month-day.
    const Case cases[] = {
        {"2024-03-05 14:22:10", DateFormat::DD_MMM_YYYY, "5 Mar 2024"},
        {"2024-03-05 14:22:10", DateFormat::DD_MM_YYYY, "05-03-2024"},
        {"2024-03-05 14:22:10", DateFormat::YYYY_MM_DD, "2024-03-05"},
        {"2024-03-05 14:22:10", DateFormat::D_M_Y, "5 Maret 2024"},
        {"2024-12-31", DateFormat::DD_MMM_YYYY, "31 Des 2024"},
        {"2024-8-7", DateFormat::DD_MM_YYYY, "07-08-2024"},
        {"24-8-7", DateFormat::DD_MM_YYYY, "07-08-0024"},
        {"2024-13-05", DateFormat::DD_MMM_YYYY, "5 - 2024"},  // no such month: no name, no failure
        {"2024-03-05", static_cast<DateFormat>(9), "2024-03-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::FormatDate(c.raw, c.format), c.shown) << c.raw;
}

// A time may follow the padded date but not this short one: "2024-8-7" is accepted in the test
// above, while "2024-3-5 10:00" throws here.
TEST(ToolsDate, FormatDateOfAMalformedDateThrows) {
    for (const char* raw : {"", "2024", "2024-03", "2024/03/05", "abcd-ef-gh", "2024-3-5 10:00", "2024-03-0-",
                            "40000-01-01", "2024--03"}) {
        SCOPED_TRACE(raw);
        // The year-month-day format is included so that malformed text cannot slip through
        // unchanged where input and output look alike.
        for (auto format : {DateFormat::DD_MM_YYYY, DateFormat::YYYY_MM_DD, DateFormat::DD_MMM_YYYY})
            EXPECT_THROW(Tools::FormatDate(raw, format), std::invalid_argument);
    }
}

// The month goes in counted from 0 and comes out counted from 1, without padding: (1, 2023) gives
// "2023-2-28". A year is leap when it divides by four, with no exception for centuries, so 2100
// gets 29 days just as 2000 does.
TEST(ToolsDate, LastDateOfEachMonthWithTheFourYearLeapRule) {
    const char* const months2023[] = {"2023-1-31", "2023-2-28",  "2023-3-31",  "2023-4-30",
                                      "2023-5-31", "2023-6-30",  "2023-7-31",  "2023-8-31",
                                      "2023-9-30", "2023-10-31", "2023-11-30", "2023-12-31"};
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(Tools::GetLastDate(static_cast<std::int8_t>(month), 2023), months2023[month]);
    EXPECT_EQ(Tools::GetLastDate(1, 2024), "2024-2-29");
    EXPECT_EQ(Tools::GetLastDate(1, 2100), "2100-2-29");
    EXPECT_EQ(Tools::GetLastDate(1, 2000), "2000-2-29");
    // A month past 11 gives the year alone, with no separators. GetMonthTotalDay returns 0 for the
    // same month.
    EXPECT_EQ(Tools::GetLastDate(12, 2024), "2024");
    EXPECT_EQ(Tools::GetLastDate(127, 2024), "2024");
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

TEST(ToolsDate, LastDateDefaultsToTheCurrentMonthAndYear) {
    // Read the clock on both sides, so a month turning over between the calls cannot fail the test.
    const std::tm before = LocalNow();
    const std::string lastDate = Tools::GetLastDate();
    const std::string inYear = Tools::GetLastDate(1);
    // A month of -1 stands for the current month while the year stays as given.
    const std::string ofMonth = Tools::GetLastDate(-1, 2024);
    const std::tm after = LocalNow();
    auto matches = [&](const std::tm& t) {
        // tm_year counts from 1900 and needs the offset; tm_mon counts from 0, as GetLastDate's
        // month does, so it is used unchanged.
        const int year = t.tm_year + 1900;
        const auto month = static_cast<std::int8_t>(t.tm_mon);
        // The expected texts come from GetLastDate with explicit arguments, so just the defaults
        // are tested here. The prefix check ties the result to the real year without relying on
        // that method.
        return lastDate == Tools::GetLastDate(month, static_cast<std::int16_t>(year)) &&
               inYear == Tools::GetLastDate(1, static_cast<std::int16_t>(year)) &&
               ofMonth == Tools::GetLastDate(month, 2024) && lastDate.starts_with(std::to_string(year) + "-");
    };
    EXPECT_TRUE(matches(before) || matches(after)) << lastDate << " " << inYear << " " << ofMonth;
}

TEST(ToolsDate, MonthTotalDayLogsTheLastDateAndReturnsItsDayCount) {
    engine::Log::ClearRecent();
    EXPECT_EQ(Tools::GetMonthTotalDay(1, 2024), 29);
    EXPECT_TRUE(engine::Log::Contains("2024-2-29"));
    EXPECT_EQ(Tools::GetMonthTotalDay(3, 2023), 30);
    // The last date for year -3 starts with a "-", so splitting at the first one would pick the
    // wrong part. The year does not divide by four, hence 28.
    EXPECT_EQ(Tools::GetMonthTotalDay(1, -3), 28);  // the year's own "-" must not be taken for a separator
    EXPECT_EQ(Tools::GetMonthTotalDay(12, 2024), 0);
    EXPECT_TRUE(engine::Log::Contains("GetMonthTotalDay"));
}

// ---- Clock texts ----

// Runs the clock tests in a fixed zone, so no daylight-saving change can fall inside a shift.
class ToolsClock : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied at once because the pointer from getenv may become invalid when
        // setenv changes the variable.
        if (const char* tz = std::getenv("TZ")) saved = tz;
        setenv("TZ", "UTC0", 1);
        // The C library keeps its own copy of the zone, and localtime_r need not reread TZ, so the
        // change is applied explicitly.
        tzset();
    }
    // A variable that was not set is removed again, not set to an empty text, because the C
    // library treats those two states differently.
    void TearDown() override {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Wall-clock seconds of a "yyyy-MM-dd HH:mm:ss" text.
    static std::int64_t Seconds(const std::string& dateTime) {
        // Zeroed first because strptime fills in just the fields it parses. timegm then reads the
        // fields as UTC, which matches the zone set in SetUp.
        std::tm t{};
        EXPECT_NE(strptime(dateTime.c_str(), "%Y-%m-%d %H:%M:%S", &t), nullptr) << dateTime;
        return timegm(&t);
    }
    std::optional<std::string> saved;
};

TEST_F(ToolsClock, TextsHaveTheirFixedShape) {
    // These patterns check shape and field ranges, not the calendar, so a 31st passes in any
    // month. regex_match must cover the whole text, so extra characters at either end fail.
    const std::regex dateTime(
        R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01]) ([01]\d|2[0-3]):[0-5]\d:[0-5]\d)");
    const std::regex date(R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01]))");
    const std::regex time(R"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d)");
    for (float shift : {0.0f, 3600.5f, -86400.0f * 400}) {
        EXPECT_TRUE(std::regex_match(Tools::DateTimeNow(shift), dateTime)) << Tools::DateTimeNow(shift);
        EXPECT_TRUE(std::regex_match(Tools::DateShortNow(shift), date)) << Tools::DateShortNow(shift);
        EXPECT_TRUE(std::regex_match(Tools::TimeShortNow(shift), time)) << Tools::TimeShortNow(shift);
    }
}

TEST_F(ToolsClock, AGivenTimeIsWrittenInTheSameShape) {
    EXPECT_EQ(Tools::DateTimeText(1709623290), "2024-03-05 07:21:30");
    EXPECT_EQ(Tools::DateTimeText(0), "1970-01-01 00:00:00");
}

TEST_F(ToolsClock, SecondFromNowShiftsTheClock) {
    // 90061 is one day, one hour, one minute and one second, so each field has to carry; -34560000
    // goes back 400 days and so changes the year.
    for (float shift : {90061.0f, -34560000.0f, 0.25f}) {
        SCOPED_TRACE(shift);
        const std::int64_t before = Seconds(Tools::DateTimeNow());
        const std::string shifted = Tools::DateTimeNow(shift);
        const std::int64_t after = Seconds(Tools::DateTimeNow());
        const auto whole = static_cast<std::int64_t>(std::floor(shift));
        EXPECT_GE(Seconds(shifted), before + whole);
        // The extra second allows for a fraction crossing a second boundary: at 10.9 seconds the
        // clock reads 10, but shifted by 0.25 it is 11.15 and reads 11, although the whole part of
        // the shift is 0.
        EXPECT_LE(Seconds(shifted), after + whole + 1);
    }
}

TEST_F(ToolsClock, DateAndTimeAreTheHalvesOfDateTime) {
    for (float shift : {0.0f, 50000.0f}) {
        const std::string before = Tools::DateTimeNow(shift);
        const std::string date = Tools::DateShortNow(shift);
        const std::string time = Tools::TimeShortNow(shift);
        const std::string after = Tools::DateTimeNow(shift);
        // The four texts are read one after another, so a tick may fall between them; each half
        // may match either reading. The date takes characters 0 to 9, a blank sits at 10 and the
        // time starts at 11.
        EXPECT_TRUE(date == before.substr(0, 10) || date == after.substr(0, 10)) << date;
        EXPECT_TRUE(time == before.substr(11) || time == after.substr(11)) << time;
    }
}

TEST_F(ToolsClock, TextsAndTheCurrentMonthReadThePinnedEngineClock) {
    // The pinned instant is 07:21:30 UTC and the pin adds seven hours, giving 14:21:30. TZ is UTC
    // here, so the offset can come just from the pin. It also applies to DateTimeText with a given
    // time, and GetLastDate takes its current month from the same clock.
    engine::Clock::Pin pin(std::chrono::system_clock::from_time_t(1709623290), std::chrono::hours{7});
    EXPECT_EQ(Tools::DateTimeNow(), "2024-03-05 14:21:30");
    EXPECT_EQ(Tools::DateShortNow(86400), "2024-03-06");
    EXPECT_EQ(Tools::TimeShortNow(-60), "14:20:30");
    EXPECT_EQ(Tools::DateTimeText(0), "1970-01-01 07:00:00");
    EXPECT_EQ(Tools::GetLastDate(), "2024-3-31");
}

TEST_F(ToolsClock, UnusableShiftIsIgnoredWithAWarning) {
    engine::Log::ClearRecent();
    const std::int64_t now = Seconds(Tools::DateTimeNow());
    // The largest float is finite but far beyond what 64-bit seconds can hold, so checking for NaN
    // and infinity alone would not be enough. The result must stay within a second of the
    // unshifted time.
    for (float shift : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::max()})
        EXPECT_LE(std::llabs(Seconds(Tools::DateTimeNow(shift)) - now), 1);
    EXPECT_TRUE(engine::Log::Contains("time offset"));
}

TEST(ToolsSeconds, PartsAddUpWithProductsIn32Bits) {
    EXPECT_EQ(Tools::TimeToSeconds(0, 0), 0);
    // The arguments run from the smallest unit up: seconds, minutes, hours, days.
    EXPECT_EQ(Tools::TimeToSeconds(5, 4, 3, 2), 5 + 4 * 60 + 3 * 3600 + 2 * 86400);
    EXPECT_EQ(Tools::TimeToSeconds(59, 59, 23), 86399);
    EXPECT_EQ(Tools::TimeToSeconds(-30, 1), 30);
    // The sum is 64-bit even where a 32-bit one would overflow.
    EXPECT_EQ(Tools::TimeToSeconds(std::numeric_limits<std::int32_t>::max(), 0, 0, 24855), 4294955647LL);
    // Past the documented limit the day product wraps as a 32-bit one does.
    EXPECT_EQ(Tools::TimeToSeconds(0, 0, 0, 24856), -2147408896LL);
}

TEST(ToolsSeconds, DateTimeGivesSecondsSinceItsMidnight) {
    using namespace std::chrono;
    const local_days day = local_days{2024y / March / 5};
    EXPECT_EQ(Tools::TimeToSeconds(day + 14h + 22min + 10s), 51730);
    // Fractions of a second are cut off, not rounded up.
    EXPECT_EQ(Tools::TimeToSeconds(day + 14h + 22min + 10s + 999ms), 51730);
    EXPECT_EQ(Tools::TimeToSeconds(day), 0);
    // This moment is -1 second from the epoch. Its midnight must be found by rounding down to the
    // day; rounding toward zero would pick 1970-01-01 and give -1 instead of 86399.
    EXPECT_EQ(Tools::TimeToSeconds(local_days{1969y / December / 31} + 23h + 59min + 59s), 86399);
}

// ---- Texts ----

TEST(ToolsText, PhoneNumbersGetTheCountryCode) {
    // One leading "0" is replaced by "62" and one leading "+" is dropped, with no further
    // cleaning: "00" keeps its second zero, a leading blank stops the replacement, and a lone "+"
    // leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"08123456789", "628123456789"},
        {"+628123456789", "628123456789"},
        {"628123456789", "628123456789"},
        {"0", "62"},
        {"+", ""},
        {"", ""},
        {" 0812", " 0812"},
        {"00", "620"},
    };
    for (const auto& [number, valid] : cases)
        EXPECT_EQ(Tools::GetValidInterPhoneNumber(number), valid) << number;
}

TEST(ToolsText, SplitStringCutsFixedWidthPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Tools::SplitString("1234567", 3), (Pieces{"123", "456", "7"}));
    EXPECT_EQ(Tools::SplitString("123456", 3), (Pieces{"123", "456"}));
    EXPECT_EQ(Tools::SplitString("abc", 1), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(Tools::SplitString("abc", 255), (Pieces{"abc"}));
    EXPECT_EQ(Tools::SplitString("", 3), Pieces{});
    // Width counts characters, not bytes: "ü" takes two bytes in UTF-8, so the first piece is
    // three bytes long and no character is cut in half.
    EXPECT_EQ(Tools::SplitString("bücher", 2), (Pieces{"bü", "ch", "er"}));
}

// A width of 0 could never advance through the text. The empty result looks the same as that for
// an empty text, so the log entry is what tells them apart.
TEST(ToolsText, SplitStringWithNoWidthWarnsAndGivesNothing) {
    engine::Log::ClearRecent();
    EXPECT_TRUE(Tools::SplitString("abc", 0).empty());
    EXPECT_TRUE(engine::Log::Contains("SplitString"));
}

TEST(ToolsEmail, ValidAddresses) {
    // Non-ASCII letters are accepted on both sides of the "@", as the last row shows for the part
    // before it. Just one final newline is tolerated; two are refused in the next test.
    for (const char* email : {
             "a@b.c",
             "user@example.com",
             "User.Name+tag@Example.CO.ID",
             "user@bücher.example",
             "user@ＥＸＡＭＰＬＥ．ｃｏｍ",  // maps to example.com, so the dot only appears after conversion
             "user@example.com.",            // the root label
             "user@example.com\n",           // the end anchor also matches before a final newline
             "user@ＥＸＡＭＰＬＥ．ｃｏｍ\n",
             "ü@example.com",
         })
        EXPECT_TRUE(Tools::IsValidEmail(email)) << email;
}

TEST(ToolsEmail, InvalidAddresses) {
    // A DNS label holds at most 63 characters, so this one is too long by one.
    const std::string longLabel(64, 'a');
    // Held as std::string because one entry contains a zero byte. As a plain C string it would end
    // there and become "a@b", which is refused merely for lacking a dot, so the zero byte would go
    // untested.
    for (const std::string& email : std::vector<std::string>{
             "",
             "   ",
             "\t\n",
             "\u3000",
             "a@b",  // no dot after the "@"
             "a @b.c",
             "a@b .c",
             "a@b.c\r",
             "a\u00A0b@c.d",  // whitespace, Unicode included
             "@b.c",
             "a@.c",
             "a@b.",
             "ab.c",
             "a@b@c.d",
             "a@@b.c",
             "a@b..c",  // an empty label
             "a@-b.c",  // a leading hyphen, rejected by the conversion
             "a@-b.c\n",
             "a@xn--zz.com",  // broken Punycode
             "a@☃.com",       // a disallowed character
             "a@" + longLabel + ".com",
             "a\xff@c.d",          // not UTF-8
             "a\xc0\xa0@c.d",      // an overlong space
             "a\xed\xa0\x80@c.d",  // a surrogate
             "a@b.c\n\n",
             "x@y\nz@w.com",
             std::string("a@b\0.c", 6),
         })
        EXPECT_FALSE(Tools::IsValidEmail(email)) << email;
}

// The layout is fixed to the byte: a blank after each colon, none after a comma. Entries follow
// the container's own order, so the vector of pairs keeps "z" before "a", while the map comes out
// sorted by key.
TEST(ToolsJson, PlainTextsAreWrittenAsIs) {
    EXPECT_EQ(Tools::DictionaryToJson(Pairs{}), "{}");
    EXPECT_EQ(Tools::DictionaryToJson(Pairs{{"a", "1"}}), R"({"a": "1"})");
    EXPECT_EQ(Tools::DictionaryToJson(Pairs{{"z", "1"}, {"a", "2"}, {"kota", "bücher"}}),
              R"({"z": "1","a": "2","kota": "bücher"})");
    EXPECT_EQ(Tools::DictionaryToJson(std::map<std::string, std::string>{{"b", ""}, {"a", "x y"}}),
              R"({"a": "x y","b": ""})");
}

TEST(ToolsJson, SpecialCharactersStillGiveTheSameTextsBack) {
    const Pairs dict{{"quote\"key", "say \"hi\""},
                     {"back\\slash", "C:\\data\\"},
                     {"line", "one\ntwo\r\tend"},
                     {"control", std::string("\x01\x1f", 2)},
                     {"", "empty key"}};
    const auto parsed = nlohmann::json::parse(Tools::DictionaryToJson(dict));
    ASSERT_TRUE(parsed.is_object());
    // Equal sizes show that no entry was added or merged with another; the loop below then checks
    // each value.
    EXPECT_EQ(parsed.size(), dict.size());
    // The fallback text turns a lost key into a failed comparison that names it, where at() would
    // throw and end the test.
    for (const auto& [key, value] : dict) EXPECT_EQ(parsed.value(key, "<missing>"), value) << key;
}

// The parser throws on invalid UTF-8, so parsing already proves the output is valid. The bad byte
// becomes U+FFFD and its neighbours stay.
TEST(ToolsJson, BytesThatAreNotUtf8StillGiveValidJson) {
    const auto parsed = nlohmann::json::parse(Tools::DictionaryToJson(Pairs{{"k", "a\xffz"}}));
    EXPECT_EQ(parsed.at("k"), "a\uFFFDz");
}

// ---- Records, comparers, palette, platform ----

TEST(ToolsComparers, OrderByTheDateTextIgnoringCaseWithMissingFirst) {
    struct Case {
        const char* x;
        const char* y;
        int sign;
    };
    // Comparison is by text, which follows the calendar because the fields are padded; a text that
    // continues another, such as a date with a time, comes after it. "abc" before "ABD" shows that
    // case is ignored, since plain byte order would put capitals first.
    const Case cases[] = {
        {"2024-01-02", "2024-01-10", -1},
        {"2024-01-10", "2024-01-02", 1},
        {"2024-01-02 10:00:00", "2024-01-02", 1},
        {"2024-01-02", "2024-01-02", 0},
        {"", "2024-01-02", -1},
        {"2024-01-02", "", 1},
        {"", "", 0},
        {"abc", "ABC", 0},
        {"abc", "ABD", -1},
        {"ABD", "abc", 1},
    };
    // Reduces a result to -1, 0 or 1, so the comparers are held to the sign alone and not to a
    // particular number.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " vs " + c.y);
        EXPECT_EQ(sign(ComparerDateCreateAtEn{}.Compare({c.x}, {c.y})), c.sign);
        EXPECT_EQ(sign(ComparerDateCreateAtId{}.Compare({c.x}, {c.y})), c.sign);
        EXPECT_EQ(sign(ComparerDateDateId{}.Compare({c.x}, {c.y})), c.sign);
        EXPECT_EQ(sign(ComparerDateFromDateEn{}.Compare({c.x}, {c.y})), c.sign);
        EXPECT_EQ(sign(ComparerDatePaymentId{}.Compare({c.x}, {c.y})), c.sign);
        // The call operator is the "less than" that standard sorting needs, so it must be false
        // for equal dates.
        EXPECT_EQ(ComparerDatePaymentId{}({c.x}, {c.y}), c.sign < 0);
    }
}

TEST(ToolsComparers, SortDerivedRecordsByTheInheritedField) {
    // The inner braces fill the inherited date and the outer text fills last_update, which serves
    // here as a label to read the final order from.
    std::vector<DateCreateEnUpdateEn> records{
        {{"2024-03-01"}, "a"}, {{""}, "b"}, {{"2023-12-31 23:59:59"}, "c"}, {{"2024-03-01"}, "d"}};
    // "a" and "d" share a date, and a stable sort keeps them in their original order. With
    // std::sort the order of equal records would be unspecified and "bcad" could not be relied on.
    std::stable_sort(records.begin(), records.end(), ComparerDateCreateAtEn{});
    std::string order;
    for (const auto& r : records) order += r.last_update;
    EXPECT_EQ(order, "bcad");
}

TEST(ToolsPalette, BytesAndTheirFloatForm) {
    EXPECT_EQ(Tools::PaletteMaroon, (Color32{95, 14, 34, 255}));
    EXPECT_EQ(Tools::PaletteRed, (Color32{215, 17, 6, 255}));
    EXPECT_EQ(Tools::PaletteDark, (Color32{21, 21, 21, 255}));

    // The conversion divides each byte by 255, so 95 becomes about 0.3725 and a full alpha of 255
    // becomes 1.
    const engine::Color maroon = Tools::PaletteMaroon;
    EXPECT_FLOAT_EQ(maroon.r, 0.37254903f);
    EXPECT_FLOAT_EQ(maroon.g, 0.05490196f);
    EXPECT_FLOAT_EQ(maroon.b, 0.13333334f);
    EXPECT_FLOAT_EQ(maroon.a, 1.0f);
    const engine::Color red = Tools::PaletteRed;
    EXPECT_FLOAT_EQ(red.r, 0.84313726f);
    EXPECT_FLOAT_EQ(red.g, 0.06666667f);
    EXPECT_FLOAT_EQ(red.b, 0.023529412f);
    EXPECT_EQ(engine::Color(Tools::PaletteDark), engine::Color::FromBytes(21, 21, 21));
    EXPECT_FLOAT_EQ(engine::Color(Tools::PaletteDark).r, 0.08235294f);
}

TEST(ToolsPlatform, NamesTheEnginesPlatform) {
    const std::pair<engine::RuntimePlatform, const char*> cases[] = {
        {engine::RuntimePlatform::Android, "ANDROID"},
        {engine::RuntimePlatform::IPhonePlayer, "iPHONE"},
        {engine::RuntimePlatform::LinuxPlayer, "PC"},
    };
    engine::Engine engine;
    for (const auto& [platform, name] : cases) {
        // The platform changes on the same engine between calls, so GetPlatform has to read it
        // each time; a value remembered from the first call would fail on the second row.
        engine.application().info.platform = platform;
        EXPECT_EQ(Tools::GetPlatform(), name);
    }
}

}  // namespace
