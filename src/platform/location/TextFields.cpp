/*
 * Splits text into lines and fields and parses numbers from them. The views returned point into
 * the caller's text, which must outlive them.
 */
#include "platform/location/TextFields.h"

#include <charconv>
#include <cmath>

namespace platform {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A final newline adds no empty line, but inner ones count: "a\n\nb\n" gives "a", "" and "b".
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    while (true) {
        size_t end = line.find(separator);
        fields.push_back(line.substr(0, end));
        // The last piece is pushed before returning, so "a,,b," gives "a", "", "b" and "".
        if (end == std::string_view::npos) return fields;
        line.remove_prefix(end + 1);
    }
}

std::string_view TrimField(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t' || field.front() == '"'))
        field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t' || field.back() == '"'))
        field.remove_suffix(1);
    return field;
}

std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars does not accept a leading plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, as in "12m"; isfinite rejects "inf" and "nan",
    // which from_chars accepts.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace platform
