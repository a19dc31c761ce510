/*
 * Checks that a pin replaces the time and zone which the static clock functions report for as long
 * as it lives. Pins nest by scope: the inner one hides the outer, and each one's end restores what
 * was there before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/Clock.h"

namespace {

using namespace std::chrono;
using engine::Clock;

constexpr std::time_t kInstant = 1709623290;  // 2024-03-05 07:21:30 UTC

TEST(Clock, APinFixesTheInstantAndTheZoneUntilItEnds) {
    const auto before = system_clock::now();
    {
        // Seven hours east of UTC turn 07:21:30 into 14:21:30 on the same day.
        Clock::Pin pin(system_clock::from_time_t(kInstant), hours{7});
        EXPECT_EQ(Clock::NowSeconds(), kInstant);
        const std::tm local = Clock::LocalPartsNow();
        EXPECT_EQ(local.tm_year + 1900, 2024);
        // Months count from 0, so 2 is March.
        EXPECT_EQ(local.tm_mon, 2);
        EXPECT_EQ(local.tm_mday, 5);
        EXPECT_EQ(local.tm_hour, 14);
        EXPECT_EQ(local.tm_min, 21);
        EXPECT_EQ(local.tm_gmtoff, 7 * 3600);
        EXPECT_EQ(Clock::LocalNow(), local_days{2024y / March / 5} + hours{14} + minutes{21} + seconds{30});
        {
            Clock::Pin inner(local_days{2023y / December / 31} + hours{23});
            EXPECT_EQ(Clock::LocalNow(), local_days{2023y / December / 31} + hours{23});
            // 23:00 on 31 December plus two hours is 01:00 on 1 January 2024.
            inner.Advance(hours{2});
            EXPECT_EQ(Clock::LocalPartsNow().tm_year + 1900, 2024) << "time passed into the next year";
        }
        EXPECT_EQ(Clock::NowSeconds(), kInstant) << "the outer pin is back";
    }
    EXPECT_GE(Clock::Now(), floor<seconds>(before)) << "the system clock is back";
}

TEST(Clock, AGivenTimeBreaksDownInThePinnedZone) {
    // Only the zone matters here, as the time is passed in: 07:21 UTC less three hours gives hour
    // 4.
    Clock::Pin pin(system_clock::from_time_t(0), -hours{3});
    const auto parts = Clock::LocalParts(kInstant);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->tm_mday, 5);
    EXPECT_EQ(parts->tm_hour, 4);
    // With a 64-bit time the year would overflow the int in tm_year, so no parts come back.
    EXPECT_FALSE(Clock::LocalParts(std::numeric_limits<std::time_t>::max())) << "past what the platform can";
    EXPECT_FALSE(Clock::LocalParts(std::numeric_limits<std::time_t>::min()));
}

}  // namespace
