#include "platform/timage.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>

TEST(TImageChangedArea, BoundsEveryDifferingPixel)
{
    QImage base(20, 10, QImage::Format_RGB32);
    base.fill(Qt::black);
    struct Case {
        const char *what;
        std::vector<QPoint> changed;
        QRect area;
    };
    const Case cases[] = {
        { "nothing", {}, QRect() },
        { "one pixel", { { 3, 4 } }, QRect(3, 4, 1, 1) },
        { "two far apart", { { 1, 8 }, { 18, 2 } }, QRect(QPoint(1, 2), QPoint(18, 8)) },
        { "the corners", { { 0, 0 }, { 19, 9 } }, base.rect() },
    };
    for (const Case &c : cases) {
        QImage after = base.copy();
        for (const QPoint &p : c.changed)
            after.setPixel(p, qRgb(255, 179, 0));
        EXPECT_EQ(TImage::changedArea(base, after), c.area) << c.what;
    }
    // Pictures that cannot be compared pixel by pixel count as changed everywhere.
    EXPECT_EQ(TImage::changedArea(base, QImage(8, 8, QImage::Format_RGB32)), QRect(0, 0, 8, 8));
    EXPECT_EQ(TImage::changedArea(base, base.convertToFormat(QImage::Format_RGB16)), base.rect());
}

namespace {

// Collects the areas an image repaints.
class PaintLog : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

QPixmap tile(const QColor &face, const QPoint &dot = { -1, -1 })
{
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(face);
    if (dot.x() >= 0)
        image.setPixel(dot, qRgb(255, 179, 0));
    return QPixmap::fromImage(image);
}

} // namespace

// A blinking colon or a ticking second repaints its own few pixels, and drawing what is already
// there repaints nothing, while the picture always ends up as drawn.
TEST(TImageCanvas, RepaintsOnlyWhatChanged)
{
    QWidget window;
    window.resize(60, 20);
    TImage image(&window);
    image.setGeometry(5, 5, 30, 8);
    window.show();
    image.canvas().draw(0, 0, tile(Qt::darkGray));
    image.canvas().draw(10, 0, tile(Qt::darkGray));
    image.canvas().draw(20, 0, tile(Qt::darkGray));
    QApplication::processEvents();

    PaintLog log;
    image.installEventFilter(&log);
    image.canvas().draw(10, 0, tile(Qt::darkGray));
    QApplication::processEvents();
    EXPECT_EQ(log.paints, 0) << "the same tile again";

    image.canvas().draw(20, 0, tile(Qt::darkGray, { 4, 2 }));
    QApplication::processEvents();
    EXPECT_EQ(log.painted, QRegion(24, 2, 1, 1));

    log.painted = {};
    image.canvas().draw(0, 0, tile(Qt::darkGray, { 0, 7 }));
    image.canvas().draw(20, 0, tile(Qt::darkGray));
    QApplication::processEvents();
    EXPECT_EQ(log.painted, QRegion(0, 7, 1, 1) + QRegion(24, 2, 1, 1));

    const QImage shown = image.picture().toImage();
    EXPECT_EQ(shown.pixel(0, 7), qRgb(255, 179, 0));
    EXPECT_EQ(shown.pixel(24, 2), QColor(Qt::darkGray).rgb());
}

// At any pixel ratio, on whole device pixels or between them, the picture ends up as a plain
// painter would have drawn it, and the repaint covers the drawing where it changed the picture.
TEST(TImageCanvas, DrawsAsAPainterAtEveryRatio)
{
    const qreal ratios[] = { 1, 2, 1.5 };
    for (const qreal ratio : ratios) {
        QWidget window;
        window.resize(60, 20);
        TImage image(&window);
        image.setGeometry(5, 5, 30, 8);
        window.show();
        QPixmap plain = tile(Qt::darkGray).scaled(QSize(10, 8) * ratio);
        plain.setDevicePixelRatio(ratio);
        QPixmap dotted = tile(Qt::darkGray, { 4, 2 }).scaled(QSize(10, 8) * ratio);
        dotted.setDevicePixelRatio(ratio);
        for (const int x : { 0, 10, 20 })
            image.canvas().draw(x, 0, plain);
        QPixmap expected = image.picture();
        expected.detach();
        QApplication::processEvents();

        PaintLog log;
        image.installEventFilter(&log);
        // x 1 and 19 fall between device pixels at 1.5.
        for (const int x : { 1, 10, 19 }) {
            log.painted = {};
            image.canvas().draw(x, 0, dotted);
            {
                QPainter painter(&expected);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawPixmap(x, 0, dotted);
            }
            QApplication::processEvents();
            EXPECT_EQ(image.picture().toImage(), expected.toImage()) << ratio << " at " << x;
            EXPECT_TRUE(log.painted.contains(QPoint(x + 4, 2))) << ratio << " at " << x;
            EXPECT_FALSE(log.painted.contains(QPoint(x + 8, 6))) << ratio << " at " << x;

            log.paints = 0;
            image.canvas().draw(x, 0, dotted);
            QApplication::processEvents();
            EXPECT_EQ(log.paints, 0) << ratio << " the same again at " << x;
        }
    }
}
