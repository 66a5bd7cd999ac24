#include "platform/timage.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// The smallest rectangle within area of a holding every pixel that differs from b's pixel at the
// same place less shift; a and b share one format of whole bytes a pixel.
QRect differingArea(const QImage &a, const QImage &b, const QRect &area, const QPoint &shift)
{
    const int bytesPerPixel = a.depth() / 8;
    int left = area.right() + 1, right = -1, top = area.bottom() + 1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *rowA = a.constScanLine(y) + area.left() * bytesPerPixel;
        const uchar *rowB
            = b.constScanLine(y - shift.y()) + (area.left() - shift.x()) * bytesPerPixel;
        if (std::memcmp(rowA, rowB, size_t(area.width()) * bytesPerPixel) == 0)
            continue;
        for (int x = 0; x < area.width(); ++x) {
            if (std::memcmp(rowA + x * bytesPerPixel, rowB + x * bytesPerPixel, bytesPerPixel) == 0)
                continue;
            left = std::min(left, area.left() + x);
            right = std::max(right, area.left() + x);
        }
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void paintOver(QPixmap &picture, int x, int y, const QPixmap &pixmap)
{
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(x, y, pixmap);
}

} // namespace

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
    const QPointF exact(x * ratio, y * ratio);
    const QPoint origin(qRound(exact.x()), qRound(exact.y()));
    const QRect target = QRect(origin, pixmap.size()).intersected(picture.rect());
    if (target.isEmpty())
        return;
    QRect changed;
    bool copiedAsIs = false;
    {
        const QImage shown = picture.toImage();
        const QImage drawn = pixmap.toImage();
        // On whole pixels, at the picture's ratio and in its format the pixmap is copied as it
        // is, so it can be held against what is shown before anything is painted: a tick mostly
        // redraws digits that are already there, and those then cost no painting at all.
        copiedAsIs = QPointF(origin) == exact && pixmap.devicePixelRatio() == ratio
            && drawn.format() == shown.format() && shown.depth() % 8 == 0;
        if (copiedAsIs)
            changed = differingArea(shown, drawn, target, origin);
    } // let go of the pixels before painting, which would otherwise copy them all
    if (copiedAsIs) {
        if (changed.isEmpty())
            return;
        paintOver(picture, x, y, pixmap);
    } else {
        const QImage before = picture.toImage().copy(target);
        paintOver(picture, x, y, pixmap);
        changed = TImage::changedArea(before, picture.toImage().copy(target))
                      .translated(target.topLeft());
        if (changed.isEmpty())
            return;
    }
    // Back to the widget's own coordinates, rounded outwards.
    m_image.update(QRectF(
        changed.x() / ratio, changed.y() / ratio, changed.width() / ratio, changed.height() / ratio)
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
    return differingArea(before, after, after.rect(), {});
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
