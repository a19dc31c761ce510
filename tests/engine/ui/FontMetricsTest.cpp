/*
 * Checks that the approximate advance is 0.55 of the font size per UTF-8 code point, so a
 * multi-byte letter counts once.
 */
#include <gtest/gtest.h>

#include "engine/ui/FontMetrics.h"

using namespace engine::ui;

TEST(FontMetricsTest, ApproximateAdvanceCountsCodePointsNotBytes) {
    ApproxFontMetrics metrics;
    EXPECT_FLOAT_EQ(metrics.Advance("abc", 20, FontStyle::Normal), 3 * 20 * 0.55f);
    EXPECT_FLOAT_EQ(metrics.Advance("é€", 20, FontStyle::Normal), 2 * 20 * 0.55f);
    EXPECT_FLOAT_EQ(metrics.Advance("", 20, FontStyle::Normal), 0);
}
