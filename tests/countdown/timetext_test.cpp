/*
 * Checks the two ways a number of seconds is turned into text: clock digits and a spoken Korean
 * duration. The digits are held to fixed cases and then to a printf formula across a wide range
 * and the extremes. The spoken form has its own table, because it keeps the hours that the digits
 * lose.
 */
#include "countdown/timetext.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

TEST(FormatTimeText, MinutesWrapAtAHundred)
{
    const std::pair<int32_t, const char *> cases[] = {
        { 0, "00:00" },
        { 59, "00:59" },
        { 60, "01:00" },
        { 90, "01:30" },
        { 510, "08:30" },
        { 5999, "99:59" },
        { 6000, "00:00" },
        { 7200, "20:00" },
        { 180 * 60, "80:00" },
        { 240 * 60, "40:00" },
        { 240 * 60 + 30, "40:30" },
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(FormatTimeText(seconds), text) << seconds;
}

// Every count, negative ones and the extremes too, reads as the format string makes it.
TEST(FormatTimeText, MatchesTheFormatStringForEveryCount)
{
    // Division truncates toward zero, so -61 seconds gives minute -1 and second -1 and reads
    // "-1:-1". For 7200 the 120 minutes wrap to 20.
    const auto byFormat = [](int32_t seconds) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", int((seconds / 60) % 100), int(seconds % 60));
        return std::string(text);
    };
    // Reaches past 6000 in both directions, so the wrap at a hundred minutes is crossed with
    // either sign.
    for (int32_t seconds = -7300; seconds <= 7300; ++seconds)
        ASSERT_EQ(FormatTimeText(seconds), byFormat(seconds)) << seconds;
    for (const int32_t seconds :
        { std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1,
            std::numeric_limits<int32_t>::max(), 359'999, 360'000, 599'999 })
        EXPECT_EQ(FormatTimeText(seconds), byFormat(seconds)) << seconds;
}

// The digits drop the hundreds of minutes; the words never do.
TEST(SpokenTimeText, ReadsTheWholeDuration)
{
    // Hours appear from 3600 on. 6000 seconds reads as 1 hour 40 minutes, where the digits show
    // "00:00", and a negative count reads as zero.
    const std::pair<int32_t, const char *> cases[] = {
        { 0, "0분 0초" },
        { 7, "0분 7초" },
        { 59, "0분 59초" },
        { 60, "1분 0초" },
        { 210, "3분 30초" },
        { 3599, "59분 59초" },
        { 3600, "1시간 0분 0초" },
        { 5999, "1시간 39분 59초" },
        { 6000, "1시간 40분 0초" },
        { 7200, "2시간 0분 0초" },
        { 14400, "4시간 0분 0초" },
        { 240 * 60 + 30, "4시간 0분 30초" },
        { 100 * 3600 + 61, "100시간 1분 1초" },
        { -5, "0분 0초" },
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(spokenTimeText(seconds), text) << seconds;
}
