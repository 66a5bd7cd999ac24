#include "app/application.h"

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

// The icon comes from pictures drawn at build time: each size must be there and show the three
// discs, so that a build step that wrote nothing, or the wrong thing, does not go unseen.
TEST(ApplicationIcon, ThreeDiscsAtEverySize)
{
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : { 16, 32, 48 }) {
        ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        const auto at = [&](double x, double y) {
            return QColor::fromRgba(image.pixel(int(x * size / 32), int(y * size / 32)));
        };
        EXPECT_EQ(at(0, 31).alpha(), 0) << size << ": the corners are clear";
        const QColor cyan = at(16, 3), yellow = at(4, 21), red = at(26, 21);
        EXPECT_TRUE(cyan.blue() > 150 && cyan.green() > 130 && cyan.red() < 60) << size;
        EXPECT_TRUE(yellow.red() > 150 && yellow.green() > 150 && yellow.blue() < 60) << size;
        EXPECT_TRUE(red.red() > 150 && red.green() < 80 && red.blue() < 80) << size;
        const QColor green = at(11.5, 14), magenta = at(20.5, 14);
        EXPECT_TRUE(green.green() > 120 && green.red() < 80 && green.blue() < 100) << size;
        EXPECT_TRUE(magenta.red() > 150 && magenta.blue() > 150 && magenta.green() < 80) << size;
        // Where yellow and red overlap, neighbouring pixels alternate between the two.
        const int x = size / 2, y = 23 * size / 32;
        const bool yellowish = QColor::fromRgba(image.pixel(x, y)).green() > 120;
        EXPECT_NE(yellowish, QColor::fromRgba(image.pixel(x + 1, y)).green() > 120) << size;
        EXPECT_NE(yellowish, QColor::fromRgba(image.pixel(x, y + 1)).green() > 120) << size;
    }
}
