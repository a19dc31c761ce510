#pragma once
// The back-end's one clock: seconds since the epoch for sessions, and date-time texts in the one form the
// records use, "yyyy-MM-dd HH:mm:ss", in the server's local time.

#include <cctype>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace backend {

class Clock {
public:
    static std::int64_t Seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

    static std::string Now() {
        const std::time_t now = static_cast<std::time_t>(Seconds());
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return text;
    }

    // Whether `text` is a real date-time of that form (month 1-12, the day within its month, 23:59:59 at
    // most).
    static bool IsDateTime(std::string_view text) {
        if (text.size() != 19) return false;
        for (size_t i = 0; i < text.size(); ++i) {
            bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
            char separator = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '\0';
            if (separator ? text[i] != separator : !digit) return false;
        }
        auto number = [text](size_t at, size_t length) {
            int value = 0;
            for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
            return value;
        };
        int year = number(0, 4), month = number(5, 2), day = number(8, 2);
        return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
               number(11, 2) < 24 && number(14, 2) < 60 && number(17, 2) < 60;
    }

    static int DaysInMonth(int year, int month) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDays[month - 1];
    }
};

}  // namespace backend
