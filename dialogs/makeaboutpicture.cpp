// Draws the About box's picture, a packet of instant noodles held over a black cooking pot, and
// stores it as a baseline JPEG. Run by the build: make-about-picture <output.jpg> [scale], the
// scale being 1 or 2 (for screens of twice the pixels).
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int width = 118;
constexpr int height = 88;

void drawKitchen(QPainter &p)
{
    QLinearGradient wall(0, 0, 0, height);
    wall.setColorAt(0, QColor(238, 226, 204));
    wall.setColorAt(0.6, QColor(214, 196, 168));
    wall.setColorAt(1, QColor(120, 110, 100));
    p.fillRect(0, 0, width, height, wall);

    // Tiles behind the stove.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    for (int y = 6; y < 60; y += 14)
        p.drawLine(0, y, width, y);
    for (int row = 0; row * 14 < 60; ++row)
        for (int x = (row % 2) * 9; x < width; x += 18)
            p.drawLine(x, 6 + row * 14, x, 20 + row * 14);

    // The light of a window at the upper left.
    QRadialGradient light(10, 4, 70);
    light.setColorAt(0, QColor(255, 250, 235, 150));
    light.setColorAt(1, QColor(255, 250, 235, 0));
    p.fillRect(0, 0, width, height, light);
}

void drawPot(QPainter &p)
{
    // Handles first, so that the body covers their roots.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 28, 30));
    p.drawRoundedRect(QRectF(8, 60, 16, 6), 3, 3);
    p.drawRoundedRect(QRectF(94, 60, 16, 6), 3, 3);

    QPainterPath body;
    body.moveTo(18, 56);
    body.lineTo(100, 56);
    body.lineTo(98, 92);
    body.lineTo(20, 92);
    body.closeSubpath();
    QLinearGradient metal(18, 0, 100, 0);
    metal.setColorAt(0, QColor(12, 12, 14));
    metal.setColorAt(0.22, QColor(70, 70, 76));
    metal.setColorAt(0.32, QColor(30, 30, 34));
    metal.setColorAt(0.8, QColor(8, 8, 10));
    metal.setColorAt(1, QColor(40, 40, 44));
    p.setBrush(metal);
    p.drawPath(body);

    // The rim, and the dark water inside it.
    p.setBrush(QColor(52, 52, 56));
    p.drawEllipse(QRectF(16, 50, 86, 13));
    QRadialGradient water(59, 57, 40);
    water.setColorAt(0, QColor(60, 52, 40));
    water.setColorAt(1, QColor(6, 6, 8));
    p.setBrush(water);
    p.drawEllipse(QRectF(19, 52, 80, 9));
}

void drawSteam(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    for (const int x : { 30, 46, 78, 90 }) {
        QPainterPath wisp;
        wisp.moveTo(x, 54);
        wisp.cubicTo(x - 6, 44, x + 6, 38, x - 2, 26);
        p.setPen(QPen(QColor(255, 255, 255, 60), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wisp);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wisp);
    }
}

void drawPacket(QPainter &p)
{
    p.save();
    p.translate(54, 30);
    p.rotate(-10);
    const QRectF packet(-26, -19, 52, 38);

    // A soft shadow on the wall, then the wrapper with crimped ends.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(packet.translated(3, 3), 3, 3);

    QLinearGradient wrapper(0, packet.top(), 0, packet.bottom());
    wrapper.setColorAt(0, QColor(232, 40, 30));
    wrapper.setColorAt(1, QColor(170, 18, 16));
    p.setBrush(wrapper);
    p.drawRect(packet);
    p.setBrush(QColor(205, 30, 24));
    for (qreal x = packet.left(); x < packet.right(); x += 4) {
        p.drawPolygon(QPolygonF({ QPointF(x, packet.top()), QPointF(x + 2, packet.top() - 2),
            QPointF(x + 4, packet.top()) }));
        p.drawPolygon(QPolygonF({ QPointF(x, packet.bottom()), QPointF(x + 2, packet.bottom() + 2),
            QPointF(x + 4, packet.bottom()) }));
    }

    // A yellow band where the name would be, in strokes no one can read.
    p.setBrush(QColor(252, 206, 40));
    p.drawRect(QRectF(-26, -15, 52, 9));
    p.setPen(QPen(QColor(150, 20, 10), 1.6));
    for (qreal x = -20; x < 18; x += 7) {
        p.drawLine(QPointF(x, -13), QPointF(x, -8));
        p.drawLine(QPointF(x, -11), QPointF(x + 4, -11));
    }

    // A bowl of noodles with a slice of egg and spring onion.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 246));
    p.drawChord(QRectF(-16, -6, 32, 26), 0, -180 * 16);
    p.setPen(QPen(QColor(246, 214, 120), 1.3));
    for (int line = 0; line < 3; ++line) {
        QPainterPath noodle;
        noodle.moveTo(-14, 5 + line * 1.5);
        for (qreal x = -14; x < 14; x += 4)
            noodle.quadTo(x + 1, 3 + line * 1.5, x + 2, 5 + line * 1.5);
        p.drawPath(noodle);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(2, 1, 8, 6));
    p.setBrush(QColor(250, 170, 20));
    p.drawEllipse(QRectF(4.5, 2.5, 3, 3));
    p.setBrush(QColor(60, 170, 60));
    p.drawEllipse(QRectF(-9, 2, 3, 2));
    p.drawEllipse(QRectF(-4, 1, 3, 2));

    // The gloss of the wrapper.
    QLinearGradient gloss(packet.topLeft(), packet.bottomRight());
    gloss.setColorAt(0.25, QColor(255, 255, 255, 0));
    gloss.setColorAt(0.35, QColor(255, 255, 255, 80));
    gloss.setColorAt(0.45, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRect(packet);
    p.restore();
}

void drawHand(QPainter &p)
{
    // Coming in from the upper right and holding the packet by its corner.
    p.setPen(QPen(QColor(180, 120, 90), 0.8));
    QLinearGradient skin(80, 0, 118, 20);
    skin.setColorAt(0, QColor(240, 196, 160));
    skin.setColorAt(1, QColor(214, 160, 124));
    p.setBrush(skin);
    QPainterPath arm;
    arm.moveTo(118, -2);
    arm.lineTo(118, 16);
    arm.lineTo(90, 26);
    arm.lineTo(80, 16);
    arm.closeSubpath();
    p.drawPath(arm);
    p.drawEllipse(QRectF(72, 11, 12, 8)); // thumb over the wrapper
    for (int finger = 0; finger < 3; ++finger)
        p.drawRoundedRect(QRectF(76 + finger * 3, 18 + finger * 2.5, 9, 4.5), 2.2, 2.2);

    // A blue sleeve.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 140));
    QPainterPath sleeve;
    sleeve.moveTo(104, -2);
    sleeve.lineTo(118, -2);
    sleeve.lineTo(118, 18);
    sleeve.lineTo(108, 22);
    sleeve.closeSubpath();
    p.drawPath(sleeve);
}

// A little grain, as a small camera leaves it; seeded, so every build makes the same file.
void addGrain(QImage &image)
{
    QRandomGenerator random(20061213);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(9)) - 4;
            const auto channel = [grain](int value) { return std::clamp(value + grain, 0, 255); };
            line[x]
                = qRgb(channel(qRed(line[x])), channel(qGreen(line[x])), channel(qBlue(line[x])));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if (argc < 2 || argc > 3 || scale < 1 || scale > 2) {
        std::fprintf(stderr, "usage: make-about-picture <output.jpg> [1|2]\n");
        return 2;
    }
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    drawKitchen(painter);
    drawPot(painter);
    drawSteam(painter);
    drawPacket(painter);
    drawHand(painter);
    painter.end();
    addGrain(image);

    // Qt's writer makes baseline JFIF with 4:2:0 sampling unless told to optimise or go
    // progressive.
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpeg");
    writer.setQuality(90);
    if (!writer.write(image)) {
        std::fprintf(stderr, "make-about-picture: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
