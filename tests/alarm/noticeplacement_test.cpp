#include "alarm/noticeplacement.h"

#include <gtest/gtest.h>

TEST(NoticePlacement, BottomCornersOfTheWorkArea)
{
    struct Case {
        QRect workArea;
        int32_t corner;
        QPoint expected;
    };
    const Case cases[] = {
        { { 0, 0, 1920, 1040 }, 1, { 1605, 966 } },
        { { 0, 0, 1920, 1040 }, 0, { 20, 966 } },
        { { 0, 0, 1920, 1040 }, 7, { 1605, 966 } }, // any other value is the right
        { { 0, 0, 1920, 1040 }, -1, { 1605, 966 } },
        // A panel on the left: the left corner stays 20 from the screen's edge.
        { { 60, 0, 1860, 1080 }, 0, { 20, 1006 } },
        { { 60, 0, 1860, 1080 }, 1, { 1605, 1006 } },
        // A panel at the top moves nothing; one at the bottom lifts the window.
        { { 0, 30, 1280, 770 }, 0, { 20, 726 } },
        { { 0, 0, 1280, 760 }, 1, { 965, 686 } },
        // A primary screen right of another.
        { { 1920, 24, 1280, 1000 }, 1, { 2885, 950 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(notice::topLeft(c.workArea, c.corner), c.expected)
            << c.workArea.x() << "," << c.workArea.y() << " " << c.workArea.width() << "x"
            << c.workArea.height() << " corner " << c.corner;
}
