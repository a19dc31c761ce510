#pragma once
// Small text helpers for the line-based route formats.

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Lines without their "\r\n" or "\n".
std::vector<std::string_view> SplitLines(std::string_view text);
// Always at least one field.
std::vector<std::string_view> SplitFields(std::string_view line, char separator);
std::string_view TrimField(std::string_view field);
// A whole decimal number ("-6.2", "106", "1e3"); nullopt for anything else, also for an empty text.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace platform
