#pragma once
// Orders application versions of two to four dot-separated non-negative integers, component by component;
// an absent component is lower than any present one, so 1.2 < 1.2.0 and 1.0.9 < 1.0.10.

#include <optional>
#include <string_view>

namespace korvane::main {

// Whether `installed` is older than `latest`; nullopt when either is not such a version.
std::optional<bool> IsOlderVersion(std::string_view installed, std::string_view latest);

}  // namespace korvane::main
