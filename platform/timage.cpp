#include "platform/timage.h"

#include <QAccessibleWidget>
#include <QBackingStore>
#include <QPainter>

#include <cstring>
#include <type_traits>

namespace {

// The smallest rectangle, from the top left of two blocks of rows of pixels, holding every pixel
// where they differ. Given a's rows writable, each row of a that differs is then made b's.
template<typename Byte>
QRect differingArea(
    Byte *a, qsizetype aLine, const uchar *b, qsizetype bLine, QSize size, int bytesPerPixel)
{
    const auto same = [bytesPerPixel](const uchar *p, const uchar *q, int x) {
        if (bytesPerPixel == 4) {
            quint32 one, other;
            std::memcpy(&one, p + x * 4, 4);
            std::memcpy(&other, q + x * 4, 4);
            return one == other;
        }
        return std::memcmp(p + x * bytesPerPixel, q + x * bytesPerPixel, bytesPerPixel) == 0;
    };
    const int width = size.width();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < size.height(); ++y, a += aLine, b += bLine) {
        if (std::memcmp(a, b, size_t(width) * bytesPerPixel) == 0)
            continue;
        // Only the ends of a row that would widen the rectangle are looked at pixel by pixel.
        int first = 0;
        while (first < left && same(a, b, first))
            ++first;
        left = first;
        int last = width - 1;
        while (last > right && same(a, b, last))
            --last;
        right = last;
        if constexpr (!std::is_const_v<Byte>)
            std::memcpy(a, b, size_t(width) * bytesPerPixel);
        top = top < 0 ? y : top;
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Takes cut out of area where what is left is one rectangle (or none), and says whether it was.
bool cutAway(QRect &area, const QRect &cut)
{
    const int left = std::max(area.left(), cut.left()), right = std::min(area.right(), cut.right());
    const int top = std::max(area.top(), cut.top()), bottom = std::min(area.bottom(), cut.bottom());
    if (left > right || top > bottom)
        return true; // no pixel in common
    const bool fullHeight = top == area.top() && bottom == area.bottom();
    const bool fullWidth = left == area.left() && right == area.right();
    if (fullHeight && fullWidth)
        area = QRect();
    else if (fullHeight && left == area.left())
        area.setLeft(right + 1);
    else if (fullHeight && right == area.right())
        area.setRight(left - 1);
    else if (fullWidth && top == area.top())
        area.setTop(bottom + 1);
    else if (fullWidth && bottom == area.bottom())
        area.setBottom(top - 1);
    else
        return false;
    return true;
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
    forget();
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
    return differingArea(before.constBits(), before.bytesPerLine(), after.constBits(),
        after.bytesPerLine(), after.size(), after.depth() / 8);
}

void TImage::draw(int x, int y, const QImage &drawn)
{
    if (drawn.isNull())
        return;
    if (m_picture.isNull()) {
        const qreal ratio = drawn.devicePixelRatio();
        m_picture = QImage(size() * ratio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::black);
        pictureReplaced();
    }
    const qreal ratio = m_picture.devicePixelRatio();
    const QPointF exact(x * ratio, y * ratio);
    const QPoint origin = exact.toPoint();
    const QRect covered = QRect(origin, drawn.size()) & m_picture.rect();
    if (covered.isEmpty())
        return;
    // On whole pixels, at the picture's ratio and in its format the drawing is a plain copy of
    // pixels, so it can be held against what is shown before anything is drawn: a tick mostly
    // redraws digits that are already there, and those then cost nothing.
    if (m_picture.format() == QImage::Format_RGB32 && QPointF(origin) == exact
        && drawn.devicePixelRatio() == ratio && drawn.format() == QImage::Format_RGB32) {
        m_copies.push_back({ origin, covered, drawn });
        if (!m_holding)
            repaintPixels(applyCopies(), false);
        return;
    }
    // Between device pixels or at another ratio a painter blends the drawing in: what it leaves
    // is known only by its pixels.
    QRect changed = applyCopies();
    const QImage before = m_picture.copy(covered);
    {
        QPainter painter(&m_picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(x, y), drawn);
    }
    m_shown = {};
    changed |= changedArea(before, m_picture.copy(covered)).translated(covered.topLeft());
    if (m_holding)
        m_touched |= changed;
    else
        repaintPixels(changed, false);
}

void TImage::hold()
{
    m_holding = true;
}

void TImage::refresh()
{
    if (!m_holding)
        return;
    m_holding = false;
    // What was held is shown at once: posting the repaint would cost more than painting it.
    repaintPixels(applyCopies() | m_touched, true);
    m_touched = QRect();
}

void TImage::forget()
{
    m_copies.clear();
    m_shown = {};
    m_touched = QRect();
}

// Puts the held copies on the picture and returns the smallest rectangle holding every pixel
// that changed. A copy is put only where no later one covers it, so that a pixel is compared
// with what it showed before the hold; where what is left of it is no rectangle it is put whole,
// and the later copy compares with it.
QRect TImage::applyCopies()
{
    QRect changed;
    const size_t count = m_copies.size();
    for (size_t index = 0; index < count; ++index) {
        QRect visible = m_copies[index].covered;
        for (size_t later = index + 1; later < count && !visible.isEmpty(); ++later)
            cutAway(visible, m_copies[later].covered);
        if (!visible.isEmpty())
            changed |= place(m_copies[index], visible);
    }
    m_copies.clear();
    return changed;
}

// Copies the drawing onto the picture within area where its pixels differ, and returns where
// that was; where the picture is known to show the same drawing already nothing is compared.
QRect TImage::place(const Copy &copy, const QRect &area)
{
    const qint64 key = copy.image.cacheKey();
    QRect unknown = area;
    for (const Shown &shown : m_shown) {
        if (shown.key == key && shown.origin == copy.origin)
            cutAway(unknown, shown.area);
    }
    if (unknown.isEmpty())
        return QRect(); // and what is known stays as it is: no other area overlaps this one

    constexpr int bytesPerPixel = 4;
    const qsizetype toLine = m_picture.bytesPerLine(), fromLine = copy.image.bytesPerLine();
    const QPoint drawnAt = unknown.topLeft() - copy.origin;
    const QRect changed
        = differingArea(m_picture.bits() + unknown.top() * toLine + unknown.left() * bytesPerPixel,
            toLine, copy.image.constBits() + drawnAt.y() * fromLine + drawnAt.x() * bytesPerPixel,
            fromLine, unknown.size(), bytesPerPixel);
    remember(area, copy.origin, key);
    return changed.isEmpty() ? QRect() : changed.translated(unknown.topLeft());
}

// The drawing now shows over the whole area, and nothing else does there.
void TImage::remember(const QRect &area, const QPoint &origin, qint64 key)
{
    Shown *free = nullptr;
    for (Shown &shown : m_shown) {
        // What would be left in pieces is forgotten: that only costs comparing there later.
        if (!cutAway(shown.area, area))
            shown.area = QRect();
        if (!free && shown.area.isEmpty())
            free = &shown;
    }
    if (!free)
        free = &m_shown[m_nextShown++ % m_shown.size()];
    *free = { area, origin, key };
}

void TImage::repaintPixels(const QRect &changed, bool now)
{
    if (changed.isEmpty())
        return;
    const qreal ratio = m_picture.devicePixelRatio();
    // Back to the widget's own coordinates, rounded outwards.
    const QRect area = ratio == 1
        ? changed
        : QRectF(QPointF(changed.topLeft()) / ratio, QSizeF(changed.size()) / ratio)
              .toAlignedRect();
    if (now)
        repaint(area);
    else
        update(area);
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
