#include "platform/timage.h"

#include <QAccessibleWidget>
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
        const auto same = [&](int x) {
            return std::memcmp(rowA + x * bytesPerPixel, rowB + x * bytesPerPixel, bytesPerPixel)
                == 0;
        };
        int first = 0, last = area.width() - 1;
        while (same(first))
            ++first;
        while (same(last))
            --last;
        left = std::min(left, area.left() + first);
        right = std::max(right, area.left() + last);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Copies area of to from from, where it lies shift further up and left; one format of whole bytes.
void copyPixels(QImage &to, const QImage &from, const QRect &area, const QPoint &shift)
{
    const int bytesPerPixel = to.depth() / 8;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(to.scanLine(y) + area.left() * bytesPerPixel,
            from.constScanLine(y - shift.y()) + (area.left() - shift.x()) * bytesPerPixel,
            size_t(area.width()) * bytesPerPixel);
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

void TCanvas::draw(int x, int y, const QImage &drawn)
{
    if (drawn.isNull())
        return;
    QImage &picture = m_image.m_picture;
    if (picture.isNull()) {
        const qreal ratio = drawn.devicePixelRatio();
        picture = QImage(m_image.size() * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
        m_image.pictureReplaced();
    }
    const qreal ratio = picture.devicePixelRatio();
    const QPointF exact(x * ratio, y * ratio);
    const QPoint origin(qRound(exact.x()), qRound(exact.y()));
    const QRect target = QRect(origin, drawn.size()).intersected(picture.rect());
    if (target.isEmpty())
        return;
    QRect changed;
    // On whole pixels, at the picture's ratio and in its format the drawing is a plain copy of
    // pixels, so it can be held against what is shown before anything is drawn: a tick mostly
    // redraws digits that are already there, and those then cost nothing.
    if (QPointF(origin) == exact && drawn.devicePixelRatio() == ratio
        && drawn.format() == picture.format() && picture.depth() % 8 == 0) {
        changed = differingArea(picture, drawn, target, origin);
        if (changed.isEmpty())
            return;
        keepHeldPicture();
        copyPixels(picture, drawn, changed, origin);
    } else {
        keepHeldPicture();
        const QImage before = picture.copy(target);
        {
            QPainter painter(&picture);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPointF(x, y), drawn);
        }
        changed = TImage::changedArea(before, picture.copy(target)).translated(target.topLeft());
        if (changed.isEmpty())
            return;
    }
    if (m_holding)
        m_touched |= changed;
    else
        repaint(changed);
}

void TCanvas::hold()
{
    m_holding = true;
}

void TCanvas::refresh()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (!m_touched.isEmpty())
        repaint(differingArea(m_held, m_image.m_picture, m_touched, {}));
    m_held = QImage();
    m_touched = QRect();
}

void TCanvas::keepHeldPicture()
{
    if (m_holding && m_held.isNull())
        m_held = m_image.m_picture.copy();
}

void TCanvas::repaint(const QRect &changed)
{
    if (changed.isEmpty())
        return;
    // Back to the widget's own coordinates, rounded outwards.
    const qreal ratio = m_image.m_picture.devicePixelRatio();
    m_image.update(QRectF(
        changed.x() / ratio, changed.y() / ratio, changed.width() / ratio, changed.height() / ratio)
                       .toAlignedRect());
}

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    static const bool readable = (QAccessible::installFactory(imageAccessible), true);
    Q_UNUSED(readable);
}

void TImage::setPicture(const QPixmap &picture)
{
    m_picture = picture.toImage();
    pictureReplaced();
}

void TImage::pictureReplaced()
{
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
    return differingArea(before, after, after.rect(), {});
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
