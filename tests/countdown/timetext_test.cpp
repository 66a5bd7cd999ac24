#include "countdown/timetext.h"

#include <cstdint>
#include <gtest/gtest.h>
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

TEST(SpokenTimeText, ReadsWhatTheDigitsShow)
{
    const std::pair<int32_t, const char *> cases[] = {
        { 0, "0분 0초" },
        { 7, "0분 7초" },
        { 60, "1분 0초" },
        { 210, "3분 30초" },
        { 5999, "99분 59초" },
        { 6000, "0분 0초" }, // the digits drop the hundreds of minutes
        { 240 * 60 + 30, "40분 30초" },
        { -5, "0분 0초" },
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(spokenTimeText(seconds), text) << seconds;
}
