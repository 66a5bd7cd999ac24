#include "platform/timage.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

void TCanvas::draw(int x, int y, const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    QPixmap &picture = m_image.m_picture;
    if (picture.isNull()) {
        const qreal ratio = pixmap.devicePixelRatio();
        picture = QPixmap(m_image.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
        m_image.pictureReplaced();
    }
    const qreal ratio = picture.devicePixelRatio();
    const QRect target = QRect(QPoint(qRound(x * ratio), qRound(y * ratio)), pixmap.size())
                             .intersected(picture.rect());
    if (target.isEmpty())
        return;
    const QImage before = picture.toImage().copy(target);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(x, y, pixmap);
    }
    const QRect changed = TImage::changedArea(before, picture.toImage().copy(target));
    if (changed.isEmpty())
        return;
    // Back to the widget's own coordinates, rounded outwards.
    const QRect device = changed.translated(target.topLeft());
    m_image.update(QRectF(
        device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio)
                       .toAlignedRect());
}

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
}

void TImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    pictureReplaced();
}

void TImage::pictureReplaced()
{
    // A picture that covers the control hides whatever lies behind it, which then need not be
    // painted first; one that does not lets the parent show through around it.
    const QRectF covered(QPointF(), m_picture.deviceIndependentSize());
    setAttribute(
        Qt::WA_OpaquePaintEvent, covered.contains(QRectF(rect())) && !m_picture.hasAlpha());
    update();
}

QRect TImage::changedArea(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.format() != after.format() || after.depth() % 8)
        return after.rect();
    const int bytesPerPixel = after.depth() / 8;
    int left = after.width(), right = -1, top = after.height(), bottom = -1;
    for (int y = 0; y < after.height(); ++y) {
        const uchar *a = before.constScanLine(y);
        const uchar *b = after.constScanLine(y);
        for (int x = 0; x < after.width(); ++x) {
            if (std::memcmp(a + x * bytesPerPixel, b + x * bytesPerPixel, bytesPerPixel) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
