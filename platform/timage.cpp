#include "platform/timage.h"

#include "platform/pixelrows.h"

#include <QAccessibleWidget>
#include <QBackingStore>
#include <QPainter>

#include <cstring>

namespace {

using pixelrows::differingSpan;

// The smallest rectangle within area of a holding every pixel that differs from b's pixel at the
// same place; a and b share one format of whole bytes a pixel.
QRect differingArea(const QImage &a, const QImage &b, const QRect &area)
{
    const int bytesPerPixel = a.depth() / 8;
    int left = area.right() + 1, right = -1, top = area.bottom() + 1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int first = 0, last = 0;
        if (!differingSpan(a.constScanLine(y) + area.left() * bytesPerPixel,
                b.constScanLine(y) + area.left() * bytesPerPixel, area.width(), bytesPerPixel,
                first, last))
            continue;
        left = std::min(left, area.left() + first);
        right = std::max(right, area.left() + last);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Read as a picture, by what it shows.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(TImage *image)
        : QAccessibleWidget(image, QAccessible::Graphic)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const TImage *>(widget())->spokenName();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *imageAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TImage"))
        return new ImageAccessible(static_cast<TImage *>(object));
    return nullptr;
}

} // namespace

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    static const bool readable = (QAccessible::installFactory(imageAccessible), true);
    Q_UNUSED(readable);
}

void TImage::setPicture(const QPixmap &picture)
{
    m_canvas.forget();
    m_picture = picture.toImage();
    pictureReplaced();
}

void TImage::pictureReplaced()
{
    m_canvas.pictureChanged();
    // A picture that covers the control hides whatever lies behind it, which then need not be
    // painted first; one that does not lets the parent show through around it.
    const QRectF covered(QPointF(), m_picture.deviceIndependentSize());
    setAttribute(
        Qt::WA_OpaquePaintEvent, covered.contains(QRectF(rect())) && !m_picture.hasAlphaChannel());
    update();
}

QRect TImage::changedArea(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.format() != after.format() || after.depth() % 8)
        return after.rect();
    return differingArea(before, after, after.rect());
}

void TImage::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull() || copyToWindowBuffer(event->region()))
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

// Setting up a painter costs more than a tick's whole repaint of a few cells: an opaque picture
// shown pixel for pixel is copied straight into the window's buffer where that is the device.
// A grab, a parent's painter, another format or a fractional scale go through a painter.
bool TImage::copyToWindowBuffer(const QRegion &region)
{
    if (m_picture.format() != QImage::Format_RGB32 || sharedPainter())
        return false;
    QPoint offset;
    QPaintDevice *device = redirected(&offset);
    QBackingStore *store = backingStore();
    if (!device || !store || device != store->paintDevice()
        || device->devType() != QInternal::Image)
        return false;
    QImage &buffer = *static_cast<QImage *>(device);
    const qreal ratio = m_picture.devicePixelRatio();
    const int scale = int(ratio);
    if (buffer.devicePixelRatio() != ratio || scale != ratio || buffer.depth() != 32
        || (buffer.format() != QImage::Format_RGB32
            && buffer.format() != QImage::Format_ARGB32_Premultiplied
            && buffer.format() != QImage::Format_ARGB32))
        return false;
    // The device shows widget point p at p - offset.
    const QPoint shift = -offset * scale;
    const QRect bufferRect = buffer.rect().translated(-shift);
    const qsizetype from = m_picture.bytesPerLine(), to = buffer.bytesPerLine();
    const uchar *source = m_picture.constBits();
    uchar *target = buffer.bits();
    for (const QRect &rect : region) {
        const QRect cell
            = QRect(rect.topLeft() * scale, rect.size() * scale) & m_picture.rect() & bufferRect;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            std::memcpy(target + (y + shift.y()) * to + (cell.left() + shift.x()) * 4,
                source + y * from + cell.left() * 4, size_t(cell.width()) * 4);
    }
    return true;
}
