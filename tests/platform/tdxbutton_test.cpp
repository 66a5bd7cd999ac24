#include "platform/tdxbutton.h"

#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage drawnAt(QWidget &widget, qreal ratio)
{
    QPixmap pixmap(widget.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::magenta);
    widget.render(&pixmap);
    return pixmap.toImage();
}

} // namespace

// The one-pixel grey edge closes at every corner, at whole scales: no light pixel of the face
// shows through where two edges meet.
class ButtonEdge : public ::testing::TestWithParam<qreal> { };

TEST_P(ButtonEdge, IsUnbrokenAtTheCorners)
{
    TdxButton button;
    button.setText(QStringLiteral("확인"));
    button.resize(49, 33);
    const qreal ratio = GetParam();
    const QImage image = drawnAt(button, ratio);
    const QColor edge(128, 128, 128);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner :
        { QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom) })
        EXPECT_EQ(image.pixelColor(corner), edge) << corner.x() << "," << corner.y();
    // And all along each side.
    for (int x = 0; x <= right; ++x) {
        EXPECT_EQ(image.pixelColor(x, 0), edge) << "top " << x;
        EXPECT_EQ(image.pixelColor(x, bottom), edge) << "bottom " << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_EQ(image.pixelColor(0, y), edge) << "left " << y;
        EXPECT_EQ(image.pixelColor(right, y), edge) << "right " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ButtonEdge, ::testing::Values(1.0, 2.0, 3.0));
