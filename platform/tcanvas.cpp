#include "platform/tcanvas.h"

#include "platform/pixelrows.h"
#include "platform/timage.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using pixelrows::copyPixels;
using pixelrows::differingSpan;
using Box = TCanvas::Box;

Box toBox(const QRect &rect)
{
    return { rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1 };
}

QRect toRect(const Box &box)
{
    return box.isEmpty() ? QRect()
                         : QRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

bool intersects(const Box &a, const Box &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box intersection(const Box &a, const Box &b)
{
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

Box unite(const Box &a, const Box &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

// A box within cell, on the picture; empty stays empty.
Box placedAt(const Box &within, const Box &cell)
{
    if (within.isEmpty())
        return {};
    return { within.left + cell.left, within.top + cell.top, within.right + cell.left,
        within.bottom + cell.top };
}

// Calls keep with the up to four boxes that make up from without cut.
template<typename Keep> void subtract(const Box &from, const Box &cut, Keep &&keep)
{
    if (!intersects(from, cut)) {
        keep(from);
        return;
    }
    const Box inner = intersection(from, cut);
    if (inner.top > from.top)
        keep(Box { from.left, from.top, from.right, inner.top });
    if (inner.bottom < from.bottom)
        keep(Box { from.left, inner.bottom, from.right, from.bottom });
    if (inner.left > from.left)
        keep(Box { from.left, inner.top, inner.left, inner.bottom });
    if (inner.right < from.right)
        keep(Box { inner.right, inner.top, from.right, inner.bottom });
}

// A few boxes, and room for what cutting them leaves.
struct Boxes {
    static constexpr int room = 16;
    Box box[room]; // the first count are set
    int count = 0;
    bool add(const Box &b)
    {
        if (count == room)
            return false;
        box[count++] = b;
        return true;
    }
    // Cuts cut out of every box. Where the pieces would not fit, nothing is cut: a box that
    // stays whole only costs comparisons.
    void remove(const Box &cut)
    {
        Boxes rest;
        bool fits = true;
        for (int i = 0; i < count && fits; ++i)
            subtract(box[i], cut, [&](const Box &kept) { fits = fits && rest.add(kept); });
        if (!fits)
            return;
        std::copy(rest.box, rest.box + rest.count, box);
        count = rest.count;
    }
};

} // namespace

void TCanvas::draw(int x, int y, const QImage &drawn)
{
    const qint64 key = drawn.cacheKey();
    if (key == 0)
        return; // nothing to draw
    QImage &picture = m_image.m_picture;
    if (m_ratio == 0) {
        const qreal ratio = drawn.devicePixelRatio();
        picture = QImage(m_image.size() * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
        m_image.pictureReplaced();
    }
    const qreal ratio = m_ratio;
    const QPointF exact(x * ratio, y * ratio);
    const QPoint origin(qRound(exact.x()), qRound(exact.y()));
    const Box target = intersection(
        Box { origin.x(), origin.y(), origin.x() + drawn.width(), origin.y() + drawn.height() },
        m_bounds);
    if (target.isEmpty())
        return;
    // On whole pixels, at the picture's ratio and in its format the drawing is a plain copy of
    // pixels, so it can be held against what is shown before anything is drawn: a tick mostly
    // redraws digits that are already there, and those then cost nothing.
    if (m_plain && QPointF(origin) == exact && drawn.devicePixelRatio() == ratio
        && drawn.format() == QImage::Format_RGB32) {
        m_copies.push_back({ origin, target, key, drawn, drawn.constBits(), drawn.bytesPerLine() });
        if (!m_holding)
            repaint(applyCopies());
        return;
    }
    // Between device pixels or at another ratio a painter blends the drawing in: what it leaves
    // is known only by its pixels.
    QRect changed = toRect(applyCopies());
    const QImage before = picture.copy(toRect(target));
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(x, y), drawn);
    }
    if (m_memory)
        m_memory->pieceCount = 0;
    changed |= TImage::changedArea(before, picture.copy(toRect(target)))
                   .translated(target.left, target.top);
    if (m_holding)
        m_touched = unite(m_touched, toBox(changed));
    else
        repaint(toBox(changed));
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
    // What was held is shown at once: posting the repaint would cost more than painting it.
    repaint(unite(applyCopies(), m_touched), true);
    m_touched = Box();
}

void TCanvas::pictureChanged()
{
    const QImage &picture = m_image.m_picture;
    m_ratio = picture.isNull() ? 0 : picture.devicePixelRatio();
    m_plain = picture.format() == QImage::Format_RGB32;
    m_bounds = toBox(picture.rect());
}

void TCanvas::forget()
{
    m_copies.clear();
    if (m_memory)
        m_memory->pieceCount = 0;
    m_touched = Box();
}

// Puts the held copies on the picture and returns the smallest box holding every pixel that
// changed. Each copy is put only where no later one covers it, so every pixel is compared with
// what it showed before the hold, once.
Box TCanvas::applyCopies()
{
    Box changed {};
    if (m_copies.empty())
        return changed;
    if (!m_memory)
        m_memory = std::make_unique<Memory>();
    QImage &picture = m_image.m_picture;
    m_target = picture.bits();
    m_targetBytesPerLine = picture.bytesPerLine();
    const size_t count = m_copies.size();
    for (size_t index = 0; index < count; ++index) {
        const Copy &copy = m_copies[index];
        Boxes visible;
        visible.add(copy.covered);
        for (size_t later = index + 1; later < count && visible.count > 0; ++later) {
            if (intersects(copy.covered, m_copies[later].covered))
                visible.remove(m_copies[later].covered);
        }
        for (int part = 0; part < visible.count; ++part)
            changed = unite(changed, place(copy, visible.box[part]));
    }
    m_copies.clear();
    return changed;
}

TCanvas::Box TCanvas::place(const Copy &copy, const Box &area)
{
    Box changed {};
    // What no piece tells is compared pixel by pixel.
    Boxes unknown;
    unknown.add(area);
    for (int index = 0; index < m_memory->pieceCount; ++index) {
        const Piece &piece = m_memory->pieces[index];
        if (!intersects(piece.area, area))
            continue;
        const Box cell = intersection(piece.area, area);
        if (piece.key == copy.key && piece.origin == copy.origin && cell.left == area.left
            && cell.top == area.top && cell.right == area.right && cell.bottom == area.bottom)
            return changed; // already shows there, and the pieces say so
        unknown.remove(cell);
        if (piece.key != copy.key || piece.origin != copy.origin)
            changed = unite(changed, copyCell(copy, cell, &piece));
    }
    for (int part = 0; part < unknown.count; ++part)
        changed = unite(changed, copyCell(copy, unknown.box[part], nullptr));

    // The copy now shows over the whole area; what is left of the pieces it covers stays known.
    Piece *const pieces = m_memory->scratch;
    int count = 0;
    for (int index = 0; index < m_memory->pieceCount; ++index) {
        const Piece &piece = m_memory->pieces[index];
        if (!intersects(piece.area, area)) {
            pieces[count++] = piece;
            continue;
        }
        subtract(piece.area, area, [&](const Box &kept) {
            pieces[count++] = { kept, piece.origin, piece.key };
        });
    }
    pieces[count++] = { area, copy.origin, copy.key };
    // Forgetting the oldest pieces only costs comparisons where they showed.
    const int first = std::max(0, count - maxPieces);
    m_memory->pieceCount = count - first;
    std::copy(pieces + first, pieces + count, m_memory->pieces);
    return changed;
}

// Copies one cell of a drawing onto the picture where it differs, and returns where that was.
TCanvas::Box TCanvas::copyCell(const Copy &copy, const Box &cell, const Piece *shown)
{
    constexpr int bytesPerPixel = 4;
    const QPoint drawnAt = QPoint(cell.left, cell.top) - copy.origin;
    const QSize size(cell.right - cell.left, cell.bottom - cell.top);
    const uchar *source = copy.bits + drawnAt.x() * bytesPerPixel + drawnAt.y() * copy.bytesPerLine;
    uchar *target = m_target + cell.top * m_targetBytesPerLine + cell.left * bytesPerPixel;
    const QPoint shownAt = shown ? QPoint(cell.left, cell.top) - shown->origin : QPoint();
    Change *slot = nullptr;
    if (shown) {
        const quint64 mix = quint64(shown->key) * 0x9E3779B97F4A7C15ull
            ^ quint64(copy.key) * 0xC2B2AE3D27D4EB4Full
            ^ quint64(shownAt.x() * 31 + shownAt.y()) * 0x165667B19E3779F9ull
            ^ quint64(drawnAt.x() * 31 + drawnAt.y() + size.width() * 977 + size.height() * 7919);
        const unsigned home = unsigned(mix >> 40);
        for (int probe = 0; probe < changeProbes; ++probe) {
            Change &candidate = m_memory->changes[(home + unsigned(probe)) % changeSlots];
            if (candidate.drawnKey != copy.key || candidate.shownKey != shown->key
                || candidate.shownAt != shownAt || candidate.drawnAt != drawnAt
                || candidate.size != size)
                continue;
            const Box &changed = candidate.changed;
            uchar *to = target + changed.left * bytesPerPixel;
            const uchar *from = source + changed.left * bytesPerPixel;
            const int width = changed.right - changed.left;
            for (quint64 rows = candidate.rows; rows; rows &= rows - 1) {
                const int y = std::countr_zero(rows);
                // Edges two pixels wide are most of the rows a blinking colon changes.
                if (width == 2)
                    std::memcpy(to + y * m_targetBytesPerLine, from + y * copy.bytesPerLine, 8);
                else
                    copyPixels(to + y * m_targetBytesPerLine, from + y * copy.bytesPerLine, width);
            }
            for (int y = std::max(changed.top, 64); y < changed.bottom; ++y)
                copyPixels(to + y * m_targetBytesPerLine, from + y * copy.bytesPerLine, width);
            return placedAt(changed, cell);
        }
        slot = &m_memory->changes[(home + m_memory->nextEvicted++ % changeProbes) % changeSlots];
    }
    Box changed { size.width(), size.height(), -1, -1 };
    quint64 rows = 0;
    for (int y = 0; y < size.height(); ++y) {
        uchar *to = target + y * m_targetBytesPerLine;
        const uchar *from = source + y * copy.bytesPerLine;
        int first = 0, last = 0;
        if (!differingSpan(to, from, size.width(), bytesPerPixel, first, last))
            continue;
        copyPixels(to + first * bytesPerPixel, from + first * bytesPerPixel, last - first + 1);
        if (y < 64)
            rows |= quint64(1) << y;
        changed = { std::min(changed.left, first), std::min(changed.top, y),
            std::max(changed.right, last + 1), std::max(changed.bottom, y + 1) };
    }
    if (changed.isEmpty())
        changed = Box();
    // Between two known drawings the same pixels differ every time.
    if (slot)
        *slot = { shown->key, copy.key, shownAt, drawnAt, size, changed, rows };
    return placedAt(changed, cell);
}

void TCanvas::repaint(const Box &box, bool now)
{
    if (box.isEmpty())
        return;
    const QRect changed = toRect(box);
    const qreal ratio = m_ratio;
    // Back to the widget's own coordinates, rounded outwards.
    const QRect area = ratio == 1 ? changed
                                  : QRectF(changed.x() / ratio, changed.y() / ratio,
                                      changed.width() / ratio, changed.height() / ratio)
                                        .toAlignedRect();
    if (now)
        m_image.repaint(area);
    else
        m_image.update(area);
}
