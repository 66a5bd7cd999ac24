#include "alarm/noticepictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace noticepictures {

namespace {

QPixmap blank(QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The cloth's edges follow one gentle wave, a little deeper towards the free end.
constexpr qreal clothLeft = 6, clothRight = 28, clothTop = 3, clothBottom = 21;

qreal wave(qreal x)
{
    const qreal along = (x - clothLeft) / (clothRight - clothLeft);
    return (0.9 + 1.6 * along) * qSin(along * 2 * M_PI);
}

// The cloth between two columns and two rows (rows as if the cloth hung flat); the wave is
// followed in small steps so that the quarters meet without a seam.
QPainterPath quarter(qreal fromX, qreal toX, qreal fromY, qreal toY)
{
    constexpr int steps = 12;
    QPainterPath path;
    path.moveTo(fromX, fromY + wave(fromX));
    for (int i = 1; i <= steps; ++i) {
        const qreal x = fromX + (toX - fromX) * i / steps;
        path.lineTo(x, fromY + wave(x));
    }
    for (int i = steps; i >= 0; --i) {
        const qreal x = fromX + (toX - fromX) * i / steps;
        path.lineTo(x, toY + wave(x));
    }
    path.closeSubpath();
    return path;
}

} // namespace

QPixmap emblem(qreal devicePixelRatio)
{
    QPixmap pixmap = blank({ 30, 26 }, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The pole, with a round knob on top.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 70, 50));
    painter.drawRect(QRectF(3, 3, 2, 22));
    painter.drawEllipse(QPointF(4, 2.5), 1.8, 1.8);

    const qreal middleX = (clothLeft + clothRight) / 2;
    const qreal middleY = (clothTop + clothBottom) / 2;
    const std::pair<QPainterPath, QColor> quarters[] = {
        { quarter(clothLeft, middleX, clothTop, middleY), QColor(230, 30, 30) },
        { quarter(middleX, clothRight, clothTop, middleY), QColor(20, 170, 50) },
        { quarter(clothLeft, middleX, middleY, clothBottom), QColor(30, 70, 220) },
        { quarter(middleX, clothRight, middleY, clothBottom), QColor(250, 210, 0) },
    };
    for (const auto &[path, color] : quarters) {
        painter.setBrush(color);
        painter.drawPath(path);
    }
    // A soft outline keeps the yellow quarter apart from a yellow ground.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 110), 0.8));
    painter.drawPath(quarter(clothLeft, clothRight, clothTop, clothBottom));
    // A light fold across the cloth where the wave turns gives it some depth.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    painter.drawLine(QPointF(clothLeft + 6, clothTop + 2), QPointF(clothLeft + 6, clothBottom - 1));
    return pixmap;
}

QPixmap alarmClock(qreal devicePixelRatio)
{
    QPixmap pixmap = blank({ 26, 32 }, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen outline(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPointF centre(13, 18.5);
    constexpr qreal radius = 10.5;

    // Legs and the hammer between the bells, behind everything else.
    painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7, 26), QPointF(4, 30.5));
    painter.drawLine(QPointF(19, 26), QPointF(22, 30.5));
    painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(13, 8), QPointF(13, 4));
    painter.drawLine(QPointF(11, 3.5), QPointF(15, 3.5));

    // Two domed bells, yellow with an olive shade towards their lower edge.
    for (const qreal x : { 5.5, 20.5 }) {
        QRadialGradient shade(QPointF(x - 1.2, 3.5), 6);
        shade.setColorAt(0, QColor(255, 245, 80));
        shade.setColorAt(0.55, QColor(240, 210, 0));
        shade.setColorAt(1, QColor(128, 128, 0));
        QPainterPath bell;
        bell.moveTo(x - 5, 8.5);
        bell.arcTo(QRectF(x - 5, 1.5, 10, 12), 180, -180);
        bell.closeSubpath();
        painter.setPen(outline);
        painter.setBrush(shade);
        painter.drawPath(bell);
    }

    // The case and the white dial.
    painter.setPen(QPen(Qt::black, 1.6));
    painter.setBrush(QColor(60, 60, 60));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius - 2, radius - 2);

    // Hour marks in blue, longer at the quarters.
    for (int hour = 0; hour < 12; ++hour) {
        const qreal angle = hour * M_PI / 6;
        const QPointF direction(qSin(angle), -qCos(angle));
        const qreal inner = hour % 3 == 0 ? radius - 5 : radius - 4;
        painter.setPen(QPen(QColor(0, 0, 255), hour % 3 == 0 ? 1.4 : 1.0));
        painter.drawLine(centre + direction * inner, centre + direction * (radius - 2.6));
    }

    // Three o'clock: the hour hand to the right, the minute hand straight up.
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(5, 0));
    painter.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -6.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 1.2, 1.2);
    return pixmap;
}

} // namespace noticepictures
