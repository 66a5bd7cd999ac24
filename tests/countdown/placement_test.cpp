#include "countdown/placement.h"

#include <climits>
#include <gtest/gtest.h>

TEST(ReachablePosition, VisibleStaysAndInvisibleComesToTheNearestPlaceInTheWorkArea)
{
    const QList<QRect> screens { { 0, 0, 1920, 1080 }, { 1920, 0, 1280, 1024 } };
    const QRect workArea(0, 30, 1920, 1010); // a panel at the top
    const QSize strip(174, 35);
    struct Case {
        int32_t left, top;
        QPoint expected;
    };
    const Case cases[] = {
        { 200, 100, { 200, 100 } }, // plainly visible
        { 3000, 900, { 3000, 900 } }, // on the second screen
        { -173, -34, { -173, -34 } }, // one pixel still shows
        { 3199, 1023, { 3199, 1023 } },
        { -174, 100, { 0, 100 } }, // just off the left edge
        { 500, -35, { 500, 30 } }, // just off the top: below the panel
        { 3200, 500, { 1920 - 174, 500 } }, // the second screen was unplugged
        { 2500, 1050, { 1920 - 174, 1040 - 35 } }, // below the shorter screen
        { INT32_MAX, INT32_MIN, { 1920 - 174, 30 } },
        { INT32_MIN, INT32_MAX, { 0, 1040 - 35 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(reachablePosition(c.left, c.top, strip, screens, workArea), c.expected)
            << c.left << "," << c.top;
}

TEST(ReachablePosition, NoScreensKnownKeepsThePosition)
{
    EXPECT_EQ(reachablePosition(-9000, 5, { 174, 35 }, {}, {}), QPoint(-9000, 5));
}
