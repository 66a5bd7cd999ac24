#include "countdown/glyphs.h"

#include "platform/rawpixels.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace glyphs {

namespace {

// Seven segments, a to g, as stroke centre lines in tile pixels (digits fill columns 6 to 16,
// rows 5 to 21). The short strokes with round caps leave hairline gaps, as on an LED display.
struct Stroke {
    QPointF from, to;
};
constexpr qreal left = 7.6, right = 15.4, top = 6.3, middle = 13.0, bottom = 19.7;
const std::array<Stroke, 7> segments { {
    { { 9.6, top }, { 13.4, top } }, // a
    { { right, 8.4 }, { right, 11.1 } }, // b
    { { right, 14.9 }, { right, 17.6 } }, // c
    { { 9.6, bottom }, { 13.4, bottom } }, // d
    { { left, 14.9 }, { left, 17.6 } }, // e
    { { left, 8.4 }, { left, 11.1 } }, // f
    { { 9.6, middle }, { 13.4, middle } }, // g
} };

// Lit segments per digit, bit 0 for a … bit 6 for g.
constexpr std::array<unsigned, 10> digitSegments {
    0b0111111,
    0b0000110,
    0b1011011,
    0b1001111,
    0b1100110,
    0b1101101,
    0b1111101,
    0b0000111,
    0b1111111,
    0b1101111,
};

void paintTile(QPainter &painter, int width)
{
    // Outer edge, lighter towards the bottom as if lit from below.
    QLinearGradient edge(0, 0, 0, height);
    edge.setColorAt(0, QColor(56, 56, 57));
    edge.setColorAt(1, QColor(94, 94, 98));
    painter.fillRect(QRectF(0, 0, width, height), edge);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(15, 15, 15));
    painter.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 2.5, 2.5);

    QLinearGradient face(0, 2, 0, height - 2);
    face.setColorAt(0.0, QColor(24, 24, 26));
    face.setColorAt(0.5, QColor(89, 90, 94));
    face.setColorAt(1.0, QColor(24, 24, 26));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(2, 2, width - 4, height - 4), 1.5, 1.5);
}

void paintDigit(QPainter &painter, int digit)
{
    QPen pen(Qt::SolidPattern, 2.7, Qt::SolidLine, Qt::RoundCap);
    for (int index = 0; index < 7; ++index) {
        const bool lit = digitSegments[digit] & (1u << index);
        // Unlit segments stay faintly visible, like a real display's.
        pen.setColor(lit ? ink : QColor(ink.red(), ink.green(), ink.blue(), 26));
        painter.setPen(pen);
        painter.drawLine(segments[index].from, segments[index].to);
    }
}

} // namespace

QPixmap render(char character, qreal devicePixelRatio)
{
    return Renderer(devicePixelRatio).render(character);
}

QString builtFileName(char character)
{
    switch (character) {
    case ':':
        return QStringLiteral("glyph-colon.rgb32");
    case ' ':
        return QStringLiteral("glyph-space.rgb32");
    case '-':
        return QStringLiteral("glyph-hyphen.rgb32");
    default:
        if (character >= '0' && character <= '9')
            return QStringLiteral("glyph-%1.rgb32").arg(QLatin1Char(character));
        return {};
    }
}

QPixmap drawnAtBuild(char character)
{
    const QString name = builtFileName(character);
    if (name.isEmpty())
        return {};
    const int width = (character == ':' || character == ' ') ? narrowWidth : digitWidth;
    return QPixmap::fromImage(platform::readRawPixels(
        QStringLiteral(":/glyphs/") + name, QSize(width, height), QImage::Format_RGB32));
}

const QPixmap &Renderer::blankTile(int width)
{
    QPixmap &tile = width == narrowWidth ? m_narrowTile : m_digitTile;
    if (tile.isNull()) {
        tile = QPixmap(QSize(width, height) * m_devicePixelRatio);
        tile.setDevicePixelRatio(m_devicePixelRatio);
        tile.fill(Qt::black);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        paintTile(painter, width);
    }
    return tile;
}

QPixmap Renderer::render(char character)
{
    const bool digit = character >= '0' && character <= '9';
    if (!digit && character != ':' && character != ' ' && character != '-')
        return {};

    // A copy shares the tile's pixels until the painter below writes its own.
    QPixmap pixmap = blankTile((character == ':' || character == ' ') ? narrowWidth : digitWidth);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    if (digit) {
        paintDigit(painter, character - '0');
    } else if (character == ':') {
        painter.drawRect(QRectF(4, 6, 5, 5));
        painter.drawRect(QRectF(4, 16, 5, 5));
    } else if (character == '-') {
        painter.drawRoundedRect(QRectF(6, 11, 11, 5), 1, 1);
    }
    return pixmap;
}

} // namespace glyphs
