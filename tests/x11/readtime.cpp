// Reads the strip's two times off a screenshot of it (174 x 35 pixels), so that a stage checks
// what a person sees rather than what the program believes: prints "display=MM:SS label=MM:SS".
// The digit display is read tile by tile against the glyphs; the label against the label's own
// rendering of every possible time, taking the nearest.
#include "app/application.h"
#include "countdown/digitstrip.h"
#include "countdown/glyphs.h"
#include "platform/controls.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <cstdio>
#include <limits>

namespace {

// The time display and the start-value label within the strip.
const QPoint displayAt(3, 4);
const QPoint labelAt(105, 5);

long difference(const QImage &a, const QImage &b)
{
    long sum = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

char nearest(const QImage &cell, const char *characters, int columns)
{
    char best = '?';
    long bestDifference = std::numeric_limits<long>::max();
    for (const char *c = characters; *c; ++c) {
        // Two columns at each side may be covered by a neighbour.
        const QImage tile = glyphs::render(*c, 1).toImage().convertToFormat(QImage::Format_RGB32);
        const long d = difference(cell, tile.copy(2, 0, columns, glyphs::height));
        if (d < bestDifference) {
            bestDifference = d;
            best = *c;
        }
    }
    return best;
}

std::string readDisplay(const QImage &strip)
{
    std::string text;
    for (int slot = 0; slot < 5; ++slot) {
        const bool narrow = slot == 2;
        const int columns = (narrow ? glyphs::narrowWidth : glyphs::digitWidth) - 4;
        const QImage cell = strip.copy(
            displayAt.x() + digitstrip::slotLeft(slot) + 2, displayAt.y(), columns, glyphs::height);
        text += nearest(cell, narrow ? ": " : "0123456789", columns);
    }
    return text;
}

std::string readLabel(const QImage &strip)
{
    QWidget panel;
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    panel.setPalette(palette);
    QLabel *label = platform::makeLabel(
        &panel, "LStdTime", "00:00", QColor(255, 255, 0), { 0, 0, 28, 12 }, baseFont());
    panel.resize(label->size());
    const QImage seen = strip.copy(QRect(labelAt, label->size()));

    std::string best;
    long bestDifference = std::numeric_limits<long>::max();
    char text[6];
    for (int minutes = 0; minutes < 100; ++minutes) {
        for (int seconds = 0; seconds < 60; ++seconds) {
            std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
            label->setText(QString::fromLatin1(text));
            const QImage drawn = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const long d = difference(seen, drawn);
            if (d < bestDifference) {
                bestDifference = d;
                best = text;
            }
        }
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareApplication(app);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s strip.png\n", argv[0]);
        return 2;
    }
    const QImage strip
        = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (strip.size() != QSize(174, 35)) {
        std::fprintf(stderr, "%s: not a 174 x 35 picture of the strip\n", argv[1]);
        return 2;
    }
    std::printf("display=%s label=%s\n", readDisplay(strip).c_str(), readLabel(strip).c_str());
    return 0;
}
