#pragma once
// Numbers read from their spelling: JSON's number grammar, read exactly into an integer of a given range or
// into a double. The reader calls it for a number field whose value came as a JSON text ("7000", " 7000 ")
// and for a JSON number that an integer field takes only after a closer look (7000.0, 1e3, beyond 64 bits).
// It needs nothing of the parser, only the spelling.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace net::json::detail {

enum class NumberProblem : std::uint8_t { None, NotANumber, Fraction, OutOfRange };

// A JSON token follows the grammar exactly. A number inside a JSON text may also have blanks around it and
// leading zeros ("007", as text columns of other back-ends hold them); still no "+", ".5", "5.", hex,
// "inf" or thousands separators.
enum class Spelling : std::uint8_t { Token, Text };

// The parts of a number spelled by the grammar.
struct Decimal {
    bool negative = false;
    std::string_view whole;     // the digits before the point
    std::string_view fraction;  // the digits after it
    std::int64_t exponent = 0;  // clamped: far beyond any double's range, yet no overflow when scaled
};

inline std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

inline bool SplitDecimal(std::string_view text, Spelling spelling, Decimal& out) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return text.substr(start, i - start);
    };
    if (i < text.size() && text[i] == '-') {
        out.negative = true;
        ++i;
    }
    out.whole = digits();
    if (out.whole.empty()) return false;
    if (spelling == Spelling::Token && out.whole.size() > 1 && out.whole[0] == '0') return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        out.fraction = digits();
        if (out.fraction.empty()) return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        std::string_view exponent = digits();
        if (exponent.empty()) return false;
        constexpr std::int64_t kLimit = 1'000'000;
        std::int64_t value = 0;
        for (char c : exponent) value = std::min(kLimit, value * 10 + (c - '0'));
        out.exponent = negative ? -value : value;
    }
    return i == text.size();
}

// Exact, with no detour through a double: 9007199254740993 stays itself, 7000.0 and 7e3 are integral,
// 7000.5 is a fraction, and 1e30 is out of range (of 64 bits; the caller checks its field's) rather than a
// rounded guess.
inline NumberProblem ReadIntegerText(std::string_view text, Spelling spelling, std::int64_t& out) {
    if (spelling == Spelling::Text) text = TrimBlanks(text);
    Decimal decimal;
    if (!SplitDecimal(text, spelling, decimal)) return NumberProblem::NotANumber;
    // The digits of the whole part and the fraction as one sequence, scaled by a power of ten.
    const std::size_t wholeSize = decimal.whole.size();
    const std::size_t size = wholeSize + decimal.fraction.size();
    auto digit = [&](std::size_t k) {
        return k < wholeSize ? decimal.whole[k] - '0' : decimal.fraction[k - wholeSize] - '0';
    };
    std::size_t first = 0;
    while (first < size && digit(first) == 0) ++first;
    if (first == size) {
        out = 0;
        return NumberProblem::None;
    }
    std::size_t last = size - 1;
    while (digit(last) == 0) --last;
    // Trailing zeros move into the scale.
    const std::int64_t scale = decimal.exponent - static_cast<std::int64_t>(decimal.fraction.size()) +
                               static_cast<std::int64_t>(size - 1 - last);
    if (scale < 0) return NumberProblem::Fraction;
    const auto significant = static_cast<std::int64_t>(last - first + 1);
    // 19 digits always fit in 64 unsigned bits; the limits of a signed integer are checked below.
    if (significant + scale > 19) return NumberProblem::OutOfRange;
    std::uint64_t magnitude = 0;
    for (std::size_t k = first; k <= last; ++k)
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit(k));
    for (std::int64_t k = 0; k < scale; ++k) magnitude *= 10;
    constexpr auto kMaxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (decimal.negative) {
        if (magnitude > kMaxMagnitude + 1) return NumberProblem::OutOfRange;
        out = magnitude == kMaxMagnitude + 1 ? std::numeric_limits<std::int64_t>::min()
                                             : -static_cast<std::int64_t>(magnitude);
    } else {
        if (magnitude > kMaxMagnitude) return NumberProblem::OutOfRange;
        out = static_cast<std::int64_t>(magnitude);
    }
    return NumberProblem::None;
}

// A number spelled in a JSON text, rounded to the nearest double as a JSON number would be.
inline NumberProblem ReadDoubleText(std::string_view text, double& out) {
    text = TrimBlanks(text);
    Decimal decimal;
    if (!SplitDecimal(text, Spelling::Text, decimal)) return NumberProblem::NotANumber;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return NumberProblem::OutOfRange;
    if (error != std::errc{} || end != text.data() + text.size()) return NumberProblem::NotANumber;
    out = value;
    return NumberProblem::None;
}

}  // namespace net::json::detail
