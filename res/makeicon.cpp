// Draws the application icon at the sizes desktops use, once, at build time: PNG files for the
// icon theme, and for the sizes the program embeds also raw pixels, so that it neither paints
// nor decodes anything at start.
//   tivoro-make-icon OUTPUT-FOLDER SIZE... [--raw SIZE...]
// writes icon-SIZE.png for each size, and icon-SIZE.argb for each size after --raw.
// An .argb file holds the picture's premultiplied ARGB32 pixels row by row in this machine's byte
// order, the layout of QImage::Format_ARGB32_Premultiplied; the size comes from the file name.
#include "platform/rawpixels.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QTransform>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QPainterPath disc(QPointF centre)
{
    QPainterPath path;
    path.addEllipse(centre, 9, 9);
    return path;
}

// Red and yellow checks, never finer than a device pixel nor coarser than two design pixels, so the
// pattern reads as a pattern and not as a muddy orange.
QBrush checks(int size)
{
    const int cell = std::max(1, size / 64);
    QImage tile(2 * cell, 2 * cell, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(255, 220, 0));
    QPainter painter(&tile);
    painter.fillRect(0, 0, cell, cell, QColor(230, 30, 30));
    painter.fillRect(cell, cell, cell, cell, QColor(230, 30, 30));
    painter.end();
    QBrush brush(tile);
    // The painter draws in 32-pixel units; the tile is in device pixels.
    brush.setTransform(QTransform::fromScale(32.0 / size, 32.0 / size));
    return brush;
}

// Three discs, cyan at the top, yellow at the left, red at the right, over a grey shadow; where
// they overlap: green, magenta and a checked pattern.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);

    const QPainterPath cyan = disc({ 16, 10 });
    const QPainterPath yellow = disc({ 11, 20 });
    const QPainterPath red = disc({ 21, 20 });
    const QPainterPath all = cyan.united(yellow).united(red);

    painter.setBrush(QColor(128, 128, 128, 150));
    painter.drawPath(all.translated(1.2, 1.2));

    painter.setBrush(QColor(0, 220, 255));
    painter.drawPath(cyan);
    painter.setBrush(QColor(255, 220, 0));
    painter.drawPath(yellow);
    painter.setBrush(QColor(230, 30, 30));
    painter.drawPath(red);
    painter.setBrush(QColor(20, 170, 60));
    painter.drawPath(cyan.intersected(yellow));
    painter.setBrush(QColor(210, 40, 200));
    painter.drawPath(cyan.intersected(red));
    painter.setBrush(checks(size));
    painter.drawPath(yellow.intersected(red));

    // A thin dark rim keeps the discs apart from any background, light or dark.
    painter.setBrush(Qt::NoBrush);
    const double rimPixels = std::max(1.0, size / 96.0);
    painter.setPen(QPen(QColor(40, 40, 40, 200), rimPixels * 32.0 / size));
    for (const QPainterPath &path : { cyan, yellow, red })
        painter.drawPath(path);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QList<int> sizes;
    QList<int> rawSizes;
    bool raw = false;
    bool valid = argc >= 3;
    for (int i = 2; valid && i < argc; ++i) {
        if (!raw && std::strcmp(argv[i], "--raw") == 0) {
            raw = true;
            continue;
        }
        const int size = std::atoi(argv[i]);
        valid = size > 0 && size <= 1024;
        (raw ? rawSizes : sizes).append(size);
    }
    if (!valid) {
        std::fprintf(stderr, "usage: tivoro-make-icon OUTPUT-FOLDER SIZE... [--raw SIZE...]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Each size is drawn afresh as shapes, never a smaller picture scaled up.
    for (const int size : sizes) {
        const QImage image = drawIcon(size);
        QString failed;
        const QString png = folder + QStringLiteral("/icon-%1.png").arg(size);
        const QString pixels = folder + QStringLiteral("/icon-%1.argb").arg(size);
        if (!image.save(png, "PNG"))
            failed = png;
        else if (rawSizes.contains(size) && !platform::writeRawPixels(image, pixels))
            failed = pixels;
        if (!failed.isEmpty()) {
            std::fprintf(stderr, "tivoro-make-icon: cannot write %s\n", qPrintable(failed));
            return 1;
        }
    }
    return 0;
}
