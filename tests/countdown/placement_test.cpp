#include "countdown/placement.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct Case {
    int32_t left, top;
    QPoint expected;
};

void expectPlaces(const QList<QRect> &workAreas, const QRect &primary, const QSize &strip,
    std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(reachablePosition(c.left, c.top, strip, workAreas, primary), c.expected)
            << c.left << "," << c.top;
}

} // namespace

TEST(ReachablePosition, MostlyVisibleStaysAndTheRestComesToTheNearestPlaceInTheWorkArea)
{
    const QRect primary(0, 30, 1920, 1010); // a panel at the top
    expectPlaces({ primary, { 1920, 0, 1280, 1024 } }, primary, { 174, 35 },
        {
            { 200, 100, { 200, 100 } }, // plainly visible
            { 3000, 900, { 3000, 900 } }, // on the second screen
            { -174, 100, { 0, 100 } }, // just off the left edge
            { 500, -35, { 500, 30 } }, // just off the top: below the panel
            { 3200, 500, { 1920 - 174, 500 } }, // the second screen was unplugged
            { 2500, 1050, { 1920 - 174, 1040 - 35 } }, // below the shorter screen
            { INT32_MAX, INT32_MIN, { 1920 - 174, 30 } },
            { INT32_MIN, INT32_MAX, { 0, 1040 - 35 } },
            // A pixel or a sliver on screen cannot be grabbed.
            { -173, -34, { 0, 30 } },
            { 3199, 1023, { 3200 - 174, 1024 - 35 } },
            { 500, 1039, { 500, 1040 - 35 } },
            // Over the seam and the second screen's lower edge, neither showing half: onto the
            // one that shows more.
            { 1900, 1010, { 1920, 1024 - 35 } },
            { 1850, 1010, { 1920 - 174, 1040 - 35 } },
            // Half over the seam shows half on one screen.
            { 1833, 500, { 1833, 500 } },
        });
}

TEST(ReachablePosition, HalfOfTheStripMustShow)
{
    // 174 × 35 = 6090 pixels; at least 3045 must show.
    const QRect screen(0, 0, 1280, 1024);
    expectPlaces({ screen }, screen, { 174, 35 },
        {
            { 1279, 100, { 1280 - 174, 100 } },
            { -173, 100, { 0, 100 } },
            { -87, 100, { -87, 100 } }, // 87 columns of 174
            { -88, 100, { 0, 100 } },
            { 1193, 100, { 1193, 100 } },
            { 1194, 100, { 1280 - 174, 100 } },
            { 100, -17, { 100, -17 } }, // 18 rows of 35
            { 100, -18, { 100, 0 } },
            { 100, 1006, { 100, 1006 } },
            { 100, 1007, { 100, 1024 - 35 } },
            // 124 × 25 = 3100 shows; 123 × 24 = 2952 does not.
            { -50, -10, { -50, -10 } },
            { -51, -11, { 0, 0 } },
        });
}

TEST(ReachablePosition, NoScreensKnownKeepsThePosition)
{
    EXPECT_EQ(reachablePosition(-9000, 5, { 174, 35 }, {}, {}), QPoint(-9000, 5));
}
