// Draws the application icon at the sizes desktops use and writes them as PNG files, once, at
// build time: the program then loads finished pictures instead of painting them at every start.
//   tivoro-make-icon OUTPUT-FOLDER      writes icon-16.png … icon-256.png
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tivoro-make-icon OUTPUT-FOLDER\n");
        return 2;
    }
    // Each size is drawn afresh as shapes, never a smaller picture scaled up.
    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        painter.setPen(Qt::NoPen);
        // Three overlapping discs, multiplied where they overlap, over a soft grey shadow.
        painter.setBrush(QColor(0, 0, 0, 60));
        for (const QPointF centre : { QPointF(17, 11), QPointF(12, 20), QPointF(22, 20) })
            painter.drawEllipse(centre, 9, 9);
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        const std::pair<QPointF, QColor> discs[] = {
            { { 16, 10 }, QColor(0, 230, 255) },
            { { 11, 19 }, QColor(255, 240, 0) },
            { { 21, 19 }, QColor(255, 40, 40) },
        };
        for (const auto &[centre, color] : discs) {
            painter.setBrush(color);
            painter.drawEllipse(centre, 9, 9);
        }
        painter.end();
        const QString path
            = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/icon-%1.png").arg(size);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "tivoro-make-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
