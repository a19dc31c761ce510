/*
 * Turns both version texts into lists of numbers and compares the lists, so 1.0.10 ranks above
 * 1.0.9 although it sorts lower as text.
 */
#include "shell/startup/VersionOrder.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace korvane::main {
namespace {

std::optional<std::vector<uint64_t>> Components(std::string_view text) {
    std::vector<uint64_t> parts;
    while (true) {
        size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        uint64_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be digits that fit 64 bits: "1.", "1..2", "1.2b" and "-1.0" all give
        // nullopt, since from_chars reads no minus sign into an unsigned value.
        if (part.empty() || error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace

std::optional<bool> IsOlderVersion(std::string_view installed, std::string_view latest) {
    auto a = Components(installed);
    auto b = Components(latest);
    if (!a || !b) return std::nullopt;
    // Lexicographic order on the components is exactly "an absent component is lower".
    return *a < *b;
}

}  // namespace korvane::main
