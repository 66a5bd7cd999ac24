#include "platform/timage.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <random>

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
    image.draw(0, 0, tile(Qt::darkGray));
    image.draw(10, 0, tile(Qt::darkGray));
    image.draw(20, 0, tile(Qt::darkGray));
    QApplication::processEvents();

    PaintLog log;
    image.installEventFilter(&log);
    image.draw(10, 0, tile(Qt::darkGray));
    QApplication::processEvents();
    EXPECT_EQ(log.paints, 0) << "the same tile again";

    image.draw(20, 0, tile(Qt::darkGray, { 4, 2 }));
    QApplication::processEvents();
    EXPECT_EQ(log.painted, QRegion(24, 2, 1, 1));

    log.painted = {};
    image.draw(0, 0, tile(Qt::darkGray, { 0, 7 }));
    image.draw(20, 0, tile(Qt::darkGray));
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
            image.draw(x, 0, plain);
        QPixmap expected = image.picture();
        expected.detach();
        QApplication::processEvents();

        PaintLog log;
        image.installEventFilter(&log);
        // x 1 and 19 fall between device pixels at 1.5.
        for (const int x : { 1, 10, 19 }) {
            log.painted = {};
            image.draw(x, 0, dotted);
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
            image.draw(x, 0, dotted);
            QApplication::processEvents();
            EXPECT_EQ(log.paints, 0) << ratio << " the same again at " << x;
        }
    }
}

// Whatever was drawn before, held or not, the picture ends up as plain copies would leave it, and
// every pixel that changed is repainted: tiles drawn again where they already show, tiles over
// parts of others, pictures replaced, and a drawing whose own pixels changed since it was drawn.
TEST(TImageCanvas, AnySequenceOfDrawingsEndsAsPlainCopiesAndRepaintsEveryChange)
{
    QWidget window;
    window.resize(60, 20);
    TImage image(&window);
    image.setGeometry(5, 5, 30, 8);
    window.show();
    QApplication::processEvents();
    PaintLog log;
    image.installEventFilter(&log);

    std::vector<QImage> tiles;
    for (const QSize size : { QSize(10, 8), QSize(10, 8), QSize(6, 8), QSize(4, 3) }) {
        QImage tile(size, QImage::Format_RGB32);
        tile.fill(qRgb(40, 40, 44));
        tile.setPixel(int(tiles.size()) % size.width(), 1, qRgb(255, 179, 0));
        tiles.push_back(tile);
    }
    tiles.push_back(tiles[0].copy()); // the same pixels as another, drawn under another key
    QImage expected(30, 8, QImage::Format_RGB32);

    std::mt19937 random(25);
    const auto pick
        = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    bool holding = false;
    bool started = false;
    QImage shownBefore;
    for (int step = 0; step < 400; ++step) {
        const int what = pick(0, 19);
        if (what == 0) {
            // A new picture, as a dialog's preview gets when it is made.
            holding = false;
            image.refresh();
            QPixmap fresh(30, 8);
            fresh.fill(Qt::darkGreen);
            image.setPicture(fresh);
            expected = fresh.toImage();
            started = true;
        } else if (what == 1) {
            // One of the drawings changes its own pixels.
            QImage &tile = tiles[size_t(pick(0, int(tiles.size()) - 1))];
            tile.setPixel(
                pick(0, tile.width() - 1), pick(0, tile.height() - 1), qRgb(pick(0, 255), 120, 0));
        } else if (what == 2 && started) {
            if (!holding)
                image.hold();
            else
                image.refresh();
            holding = !holding;
        } else {
            const QImage &tile = tiles[size_t(pick(0, int(tiles.size()) - 1))];
            const int x = pick(-3, 27), y = pick(-2, 2);
            if (!started) {
                expected.fill(Qt::black);
                started = true;
            }
            image.draw(x, y, tile);
            QPainter painter(&expected);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(x, y, tile);
        }
        if (holding)
            continue;
        QApplication::processEvents();
        const QImage shown = image.picture().toImage();
        ASSERT_EQ(shown, expected) << "step " << step;
        if (!shownBefore.isNull() && shownBefore.size() == shown.size() && what != 0) {
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) != shownBefore.pixel(x, y)) {
                        ASSERT_TRUE(log.painted.contains(QPoint(x, y)))
                            << "step " << step << " at " << x << "," << y;
                    }
                }
            }
        }
        shownBefore = shown;
        // What the next steps repaint, at once or once the event loop runs.
        log.painted = {};
    }
}

// A tile drawn again where it showed puts back whatever covered part of it since, however that
// came, and repaints what it put back.
TEST(TImageCanvas, DrawingAgainPutsBackWhatWasDrawnOverIt)
{
    QImage tile(10, 8, QImage::Format_RGB32);
    tile.fill(qRgb(40, 40, 44));
    tile.setPixel(1, 1, qRgb(255, 179, 0));
    QImage patch(4, 3, QImage::Format_RGB32);
    patch.fill(Qt::darkGreen);
    struct Case {
        const char *what;
        std::function<void(TImage &)> cover;
        QPoint covered; // a pixel of the tile that cover changed
    };
    const Case cases[] = {
        { "a neighbour over its edge", [&](TImage &image) { image.draw(8, 0, patch); }, { 9, 1 } },
        { "a smaller drawing inside it", [&](TImage &image) { image.draw(3, 2, patch); },
            { 4, 3 } },
        { "a drawing a painter blends in",
            [&](TImage &image) { image.draw(3, 2, patch.convertToFormat(QImage::Format_ARGB32)); },
            { 4, 3 } },
        { "a new picture",
            [](TImage &image) {
                QPixmap fresh(30, 8);
                fresh.fill(Qt::darkBlue);
                image.setPicture(fresh);
            },
            { 4, 3 } },
        { "a neighbour within a hold",
            [&](TImage &image) {
                image.hold();
                image.draw(20, 0, tile);
                image.draw(8, 0, patch);
                image.refresh();
            },
            { 9, 1 } },
    };
    for (const Case &c : cases) {
        QWidget window;
        window.resize(60, 20);
        TImage image(&window);
        image.setGeometry(5, 5, 30, 8);
        window.show();
        image.draw(0, 0, tile);
        c.cover(image);
        QApplication::processEvents();
        ASSERT_NE(image.pictureImage().pixel(c.covered), tile.pixel(c.covered)) << c.what;

        PaintLog log;
        image.installEventFilter(&log);
        image.draw(0, 0, tile);
        QApplication::processEvents();
        EXPECT_EQ(image.pictureImage().copy(0, 0, 10, 8), tile) << c.what;
        EXPECT_TRUE(log.painted.contains(c.covered)) << c.what;
    }
}

// What reaches the window's buffer, repaint after repaint and cell by cell, is what a painter
// draws for a grab of the same window: the picture at the control's place and nothing around it.
TEST(TImageOnScreen, TheWindowShowsWhatAPainterDraws)
{
    struct Case {
        const char *what;
        QImage picture; // a picture given whole, or none: the first drawing makes one
        QPoint at;
    };
    QImage translucent(30, 8, QImage::Format_ARGB32_Premultiplied);
    translucent.fill(qRgba(0, 0, 80, 80));
    const Case cases[] = {
        { "drawn on the image", {}, { 5, 5 } },
        { "inside a panel", {}, { 1, 2 } },
        { "a translucent picture, blended by a painter", translucent, { 5, 5 } },
    };
    for (const Case &c : cases) {
        QWidget window;
        window.resize(60, 20);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0, 120, 0));
        window.setPalette(palette);
        QWidget panel(&window);
        panel.setGeometry(4, 3, 50, 14);
        TImage image(&panel);
        image.setGeometry(QRect(c.at, QSize(30, 8)));
        if (!c.picture.isNull())
            image.setPicture(QPixmap::fromImage(c.picture));
        window.show();
        QApplication::processEvents();
        std::mt19937 random(7);
        for (int step = 0; step < 40; ++step) {
            const int x = std::uniform_int_distribution<int>(-4, 28)(random);
            const bool held = step % 3 == 0;
            if (held)
                image.hold();
            image.draw(
                x, 0, tile(QColor::fromHsv(step * 9 % 360, 200, 200), { step % 10, step % 8 }));
            if (held) {
                image.draw(x + 7, 0, tile(Qt::darkGray, { 1, 1 }));
                image.refresh();
            }
            QApplication::processEvents();
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            const QImage painted = window.grab().toImage();
            ASSERT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                painted.convertToFormat(QImage::Format_RGB32))
                << c.what << ", step " << step;
        }
    }
}
