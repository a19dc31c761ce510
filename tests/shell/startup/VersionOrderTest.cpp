/*
 * Checks IsOlderVersion against a table of version pairs, including pairs for which it must give
 * no answer.
 */
#include <gtest/gtest.h>

#include "shell/startup/VersionOrder.h"

using korvane::main::IsOlderVersion;

namespace {

TEST(VersionOrderTest, ComparesComponentsAsNumbersWithAbsentOnesLowest) {
    struct Case {
        const char* installed;
        const char* latest;
        // Empty when the pair can't be ordered, which is distinct from false, meaning equal or
        // newer.
        std::optional<bool> older;
    };
    // An absent component ranks below zero, so "1.2" is older than "1.2.0".
    const Case cases[] = {
        {"1.0.9", "1.0.10", true},     {"1.0.10", "1.0.9", false}, {"1.2", "1.2.0", true},
        {"1.2.0", "1.2", false},       {"1.2.3", "1.2.3", false},  {"2.0", "10.0", true},
        {"1.2.3.4", "1.2.3.5", true},  {"1", "1.0", std::nullopt}, {"1.0.0.0.0", "1.0", std::nullopt},
        {"1.a", "1.0", std::nullopt},  {"", "1.0", std::nullopt},  {"1..2", "1.0", std::nullopt},
        {"1.-2", "1.0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOlderVersion(c.installed, c.latest), c.older) << c.installed << " vs " << c.latest;
}

}  // namespace
