#include "platform/timage.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

// Whether two rows of count pixels differ, and if so the first and last pixel where they do.
bool differingSpan(
    const uchar *a, const uchar *b, int count, int bytesPerPixel, int &first, int &last)
{
    if (std::memcmp(a, b, size_t(count) * bytesPerPixel) == 0)
        return false;
    const auto same = [&](int x) {
        if (bytesPerPixel == 4) {
            quint32 p, q;
            std::memcpy(&p, a + x * 4, 4);
            std::memcpy(&q, b + x * 4, 4);
            return p == q;
        }
        return std::memcmp(a + x * bytesPerPixel, b + x * bytesPerPixel, bytesPerPixel) == 0;
    };
    first = 0;
    last = count - 1;
    while (same(first))
        ++first;
    while (same(last))
        --last;
    return true;
}

// Whether a rectangle holds a point, without a call for each test.
bool holds(const QRect &rect, int x, int y)
{
    return x >= rect.left() && x <= rect.right() && y >= rect.top() && y <= rect.bottom();
}

bool holds(const QRect &rect, const QRect &inner)
{
    return inner.left() >= rect.left() && inner.right() <= rect.right() && inner.top() >= rect.top()
        && inner.bottom() <= rect.bottom();
}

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

// Enough for a strip of tiles and a few drawings over it; older layers are forgotten first.
constexpr size_t maxLayers = 32;
// The changes between the glyphs of a display: a few dozen.
constexpr size_t maxChanges = 64;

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
    // On whole pixels, at the picture's ratio and in its format the drawing is a plain copy of
    // pixels, so it can be held against what is shown before anything is drawn: a tick mostly
    // redraws digits that are already there, and those then cost nothing.
    if (QPointF(origin) == exact && drawn.devicePixelRatio() == ratio
        && drawn.format() == picture.format() && picture.depth() % 8 == 0) {
        m_copies.push_back({ origin, target, drawn });
        if (!m_holding)
            repaint(applyCopies());
        return;
    }
    // Between device pixels or at another ratio a painter blends the drawing in: what it leaves
    // is known only by its pixels.
    QRect changed = applyCopies();
    const QImage before = picture.copy(target);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(x, y), drawn);
    }
    m_layers.clear();
    changed |= TImage::changedArea(before, picture.copy(target)).translated(target.topLeft());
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
    repaint(applyCopies() | m_touched);
    m_touched = QRect();
}

void TCanvas::forget()
{
    m_copies.clear();
    m_layers.clear();
    m_touched = QRect();
}

// Puts the held copies on the picture and returns the smallest rectangle holding every pixel that
// changed. The picture is cut along every edge of the known layers and of the copies, so that in
// each cell one layer shows and one copy ends on top; a cell is compared, and changed, only where
// that copy is not already what the cell shows.
QRect TCanvas::applyCopies()
{
    if (m_copies.empty())
        return {};
    QImage &picture = m_image.m_picture;
    QVarLengthArray<int, 2 * maxLayers + 16> xs { 0, picture.width() }, ys { 0, picture.height() };
    const auto addEdges = [&](const QRect &covered) {
        xs.append(covered.left());
        xs.append(covered.right() + 1);
        ys.append(covered.top());
        ys.append(covered.bottom() + 1);
    };
    for (const Layer &layer : m_layers)
        addEdges(layer.covered);
    for (const Copy &copy : m_copies)
        addEdges(copy.covered);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    const int bytesPerPixel = picture.depth() / 8;
    uchar *const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (qsizetype row = 0; row + 1 < ys.size(); ++row) {
        for (qsizetype column = 0; column + 1 < xs.size(); ++column) {
            const QPoint corner(xs[column], ys[row]);
            const auto onTop = std::find_if(m_copies.crbegin(), m_copies.crend(),
                [&](const Copy &copy) { return holds(copy.covered, corner.x(), corner.y()); });
            if (onTop == m_copies.crend())
                continue;
            const auto shown = std::find_if(m_layers.crbegin(), m_layers.crend(),
                [&](const Layer &layer) { return holds(layer.covered, corner.x(), corner.y()); });
            if (shown != m_layers.crend() && shown->key == onTop->image.cacheKey()
                && shown->origin == onTop->origin)
                continue;
            const QImage &drawn = onTop->image;
            const QSize size(xs[column + 1] - corner.x(), ys[row + 1] - corner.y());
            const Change cell { shown == m_layers.crend() ? 0 : shown->key, drawn.cacheKey(),
                corner - (shown == m_layers.crend() ? corner : shown->origin),
                corner - onTop->origin, size, {} };
            const qsizetype drawnBytesPerLine = drawn.bytesPerLine();
            const uchar *source = drawn.constBits() + cell.drawnAt.x() * bytesPerPixel
                + cell.drawnAt.y() * drawnBytesPerLine;
            uchar *target = bits + corner.y() * bytesPerLine + corner.x() * bytesPerPixel;
            QRect changed;
            const auto known = shown == m_layers.crend()
                ? m_changes.cend()
                : std::find_if(m_changes.cbegin(), m_changes.cend(), [&](const Change &change) {
                      return change.shownKey == cell.shownKey && change.drawnKey == cell.drawnKey
                          && change.shownAt == cell.shownAt && change.drawnAt == cell.drawnAt
                          && change.size == cell.size;
                  });
            if (known != m_changes.cend()) {
                changed = known->changed;
                for (int y = changed.top(); y <= changed.bottom(); ++y)
                    std::memcpy(target + y * bytesPerLine + changed.left() * bytesPerPixel,
                        source + y * drawnBytesPerLine + changed.left() * bytesPerPixel,
                        size_t(changed.width()) * bytesPerPixel);
            } else {
                int cellLeft = size.width(), cellRight = -1, cellTop = size.height(),
                    cellBottom = -1;
                for (int y = 0; y < size.height(); ++y) {
                    uchar *to = target + y * bytesPerLine;
                    const uchar *from = source + y * drawnBytesPerLine;
                    int first = 0, last = 0;
                    if (!differingSpan(to, from, size.width(), bytesPerPixel, first, last))
                        continue;
                    std::memcpy(to + first * bytesPerPixel, from + first * bytesPerPixel,
                        size_t(last - first + 1) * bytesPerPixel);
                    cellLeft = std::min(cellLeft, first);
                    cellRight = std::max(cellRight, last);
                    cellTop = std::min(cellTop, y);
                    cellBottom = std::max(cellBottom, y);
                }
                if (cellRight >= 0)
                    changed = QRect(QPoint(cellLeft, cellTop), QPoint(cellRight, cellBottom));
                // Between two known drawings the same pixels differ every time.
                if (shown != m_layers.crend()) {
                    if (m_changes.size() >= maxChanges)
                        m_changes.clear();
                    m_changes.push_back(cell);
                    m_changes.back().changed = changed;
                }
            }
            if (changed.isEmpty())
                continue;
            changed.translate(corner);
            left = std::min(left, changed.left());
            right = std::max(right, changed.right());
            top = std::min(top, changed.top());
            bottom = std::max(bottom, changed.bottom());
        }
    }

    for (const Copy &copy : m_copies)
        m_layers.push_back({ copy.origin, copy.covered, copy.image.cacheKey() });
    m_copies.clear();
    // A layer that later ones cover everywhere shows nowhere.
    for (size_t index = m_layers.size() - 1; index-- > 0;) {
        const QRect &covered = m_layers[index].covered;
        if (std::any_of(m_layers.begin() + qsizetype(index) + 1, m_layers.end(),
                [&](const Layer &above) { return holds(above.covered, covered); }))
            m_layers.erase(m_layers.begin() + qsizetype(index));
    }
    // Forgetting the lowest layers only costs comparisons where they showed.
    if (m_layers.size() > maxLayers)
        m_layers.erase(m_layers.begin(), m_layers.end() - maxLayers);
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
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
    m_canvas.forget();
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
    return differingArea(before, after, after.rect());
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
