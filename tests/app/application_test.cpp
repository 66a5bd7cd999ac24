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
        const QColor cyan = at(16, 3), yellow = at(4, 21), red = at(28, 21);
        EXPECT_TRUE(cyan.blue() > 150 && cyan.green() > 130 && cyan.red() < 60) << size;
        EXPECT_TRUE(yellow.red() > 150 && yellow.green() > 150 && yellow.blue() < 60) << size;
        EXPECT_TRUE(red.red() > 150 && red.green() < 80 && red.blue() < 80) << size;
    }
}
