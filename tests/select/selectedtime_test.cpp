/*
 * Checks adjustedSeconds against a table: a sum below zero gives 0, and one past the int32_t
 * maximum gives that maximum, where plain 32-bit addition would overflow.
 */
#include "select/selectedtime.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

TEST(AdjustedSeconds, ClampsAtZeroAndSaturatesAtTheTop)
{
    const struct {
        int32_t seconds, delta, expected;
    } cases[] = {
        { 0, -5, 0 },
        { 3, -5, 0 },
        { 20, -30, 0 },
        { 5, -5, 0 },
        { 40, -30, 10 },
        { 240 * 60, 30, 240 * 60 + 30 },
        { std::numeric_limits<int32_t>::max() - 10, 30, std::numeric_limits<int32_t>::max() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(adjustedSeconds(c.seconds, c.delta), c.expected) << c.seconds << c.delta;
}
