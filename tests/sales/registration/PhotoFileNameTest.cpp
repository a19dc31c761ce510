/*
 * Checks that photo names built from ticks, outlet name and user stay a single plain file name,
 * and that the tick clock has the expected origin.
 */
#include <gtest/gtest.h>

#include "support/photo/PhotoFileName.h"

using namespace korvane::main;

namespace registration_test {
namespace {

TEST(PhotoFileNameTest, NamesNeverLeaveTheDataDirectory) {
    // Slashes, backslashes, control characters and pairs of dots turn into underscores one for
    // one. In "..." the first two dots are a pair and the third stays, giving "__.".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Toko Maju", "638400000000000000_Toko Maju_sales1"},
        {"../../etc/passwd", "638400000000000000_______etc_passwd_sales1"},
        {"a/b\\c", "638400000000000000_a_b_c_sales1"},
        {std::string("nul\0tab\tend", 11), "638400000000000000_nul_tab_end_sales1"},
        {"Toko. Baru...", "638400000000000000_Toko. Baru__._sales1"},
    };
    for (auto& [outlet, expected] : cases) {
        SCOPED_TRACE(outlet);
        std::string name = OutletPhotoName(638400000000000000, outlet, "sales1");
        EXPECT_EQ(name, expected);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
    }
    EXPECT_EQ(DefaultPhotoName(5, "sales1"), "sales1_korvane_5");
    EXPECT_EQ(SafePhotoName(""), "_");
}

TEST(PhotoFileNameTest, TicksCountFromTheYearOne) {
    // 2020-01-01 lies between these tick counts in any time zone.
    EXPECT_GT(LocalTicks(), 637134336000000000 - 14LL * 36'000'000'000);
    // Ticks become seconds, days, then 366-day years.
    EXPECT_LT(LocalTicks() / 10'000'000 / 86400 / 366, 2200);
}

}  // namespace
}  // namespace registration_test
