#pragma once
// Support services. This folder holds what the screens lean on but that belongs to no screen: the notice
// screens, the user agreement, downloads, photos, display settings and, here, the stateless toolbox.
//
// Tools turns numbers and dates into the texts the screens show and the back-end expects (rupiah amounts with
// "." grouping, Indonesian month names, the fixed "yyyy-MM-dd HH:mm:ss" form that the app sends), and holds a
// few general checks and the palette. Nothing here keeps state or touches storage or the network; the only
// outside things it reads are the engine's clock and platform.
//
// Failure contract: FormatDate and the text form of ToMoney throw std::invalid_argument on malformed input
// (their callers pass the back-end's texts and catch); everything else returns a safe value and, where the
// input is a programmer's mistake, logs a warning.

#include <chrono>
#include <concepts>
#include <cstdint>
#include <ctime>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "support/Color32.h"
#include "support/DateFormat.h"

namespace korvane::main {

class Tools {
public:
    Tools() = delete;

    static constexpr Color32 PaletteMaroon{95, 14, 34, 255};
    static constexpr Color32 PaletteRed{215, 17, 6, 255};
    static constexpr Color32 PaletteDark{21, 21, 21, 255};

    // "Rp 1.500.000": the unit and the space after it each follow their own flag.
    static std::string ToMoney(std::int64_t number, bool insertWhitespace = true, bool showUnit = true);
    // Groups the characters as they stand; throws std::invalid_argument unless `text` is a 64-bit integer.
    static std::string ToMoney(std::string_view text, bool insertWhitespace = true, bool showUnit = true);
    // Strips the unit, the sign, spaces and separators: "Rp -1.500" gives "1500".
    static std::string MoneyToNumber(std::string_view text);

    // `index` 0 = January; out of range gives "-". `language` "EN" picks English, anything else Indonesian.
    static std::string ToStringMonth(std::int32_t index, bool isShortName = false,
                                     std::string_view language = "ID");
    // 0-based month of an English or Indonesian name, short name or 1-based number text; 12 when unknown.
    static std::uint8_t ToIntMonth(std::string_view name);

    // Reads the "yyyy-MM-dd" start of `dateRaw`; throws std::invalid_argument when it is not three numbers.
    static std::string FormatDate(std::string_view dateRaw, DateFormat dateFormat);

    // "2024-2-29": year, 1-based month and its day count. `month` below 0 and `year` 0 mean the current
    // ones; a month above 11 gives the year alone. Every fourth year is a leap year, centuries included.
    static std::string GetLastDate(std::int8_t month = -1, std::int16_t year = 0);
    // The day count of GetLastDate, which it also logs; 0 (with a warning) for a month above 11.
    static std::uint8_t GetMonthTotalDay(std::int8_t month = -1, std::int16_t year = 0);

    // The engine's local clock, shifted by `secondFromNow`.
    static std::string DateTimeNow(float secondFromNow = 0);   // "yyyy-MM-dd HH:mm:ss"
    static std::string DateTimeText(std::time_t seconds);      // the same of a given time
    static std::string DateShortNow(float secondFromNow = 0);  // "yyyy-MM-dd"
    static std::string TimeShortNow(float secondFromNow = 0);  // "HH:mm:ss"

    // NOTE: each product is formed in 32 bits, so `days` must stay below 24856.
    static std::int64_t TimeToSeconds(std::int32_t seconds, std::int32_t minutes, std::int32_t hours = 0,
                                      std::int32_t days = 0);
    // Seconds since the midnight of that wall-clock date-time.
    static std::int64_t TimeToSeconds(std::chrono::local_time<std::chrono::system_clock::duration> dateTime);

    // A leading "0" becomes the country code "62" and a leading "+" is dropped; anything else is unchanged.
    static std::string GetValidInterPhoneNumber(std::string_view phoneNumber);
    // Consecutive pieces of `charCount` characters (UTF-8 sequences are never cut); the last holds the rest.
    static std::vector<std::string> SplitString(std::string_view text, std::uint8_t charCount);

    // "ANDROID", "iPHONE" or "PC", from the running engine's application information.
    static std::string GetPlatform();

    // One "@", no whitespace, a dot inside the domain, and a domain that converts to its ASCII (IDNA) form.
    static bool IsValidEmail(std::string_view email);

    // A flat JSON object of text pairs in the dictionary's own order, as {"a": "1","b": "2"}. Keys and values
    // are escaped, so any text gives valid JSON.
    template <std::ranges::input_range Dict>
    requires requires(const std::ranges::range_value_t<Dict>& pair) {
        { pair.first } -> std::convertible_to<std::string_view>;
        { pair.second } -> std::convertible_to<std::string_view>;
    }
    static std::string DictionaryToJson(const Dict& dict) {
        std::string json = "{";
        bool first = true;
        for (const auto& pair : dict) {
            if (!first) json += ',';
            first = false;
            AppendJsonPair(json, pair.first, pair.second);
        }
        json += '}';
        return json;
    }

private:
    static void AppendJsonPair(std::string& json, std::string_view key, std::string_view value);
};

}  // namespace korvane::main
