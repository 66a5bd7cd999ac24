// The office look the component pack's buttons share: the highlight of the hover and pressed
// states, and the one-pixel edge around it.
#pragma once

#include <QColor>
#include <QKeyEvent>
#include <QPainter>
#include <QRect>

namespace buttonlook {

inline const QColor hoverFill(193, 210, 238);
inline const QColor pressedFill(152, 181, 226);
inline const QColor highlightEdge(49, 106, 197);

// A one-pixel edge filled side by side: a stroked rectangle leaves its corners open at twice
// the pixels.
inline void drawEdge(QPainter &painter, const QRect &rect, const QColor &color)
{
    painter.fillRect(rect.x(), rect.y(), rect.width(), 1, color);
    painter.fillRect(rect.x(), rect.bottom(), rect.width(), 1, color);
    painter.fillRect(rect.x(), rect.y(), 1, rect.height(), color);
    painter.fillRect(rect.right(), rect.y(), 1, rect.height(), color);
}

// The dotted rectangle inside a focused button; a small button keeps it nearer its edge.
inline void drawFocusMark(QPainter &painter, const QRect &rect, const QColor &color)
{
    const qreal inset = rect.height() > 20 ? 3.5 : 2.5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
}

// Enter on the main keys or the keypad, without a modifier: it presses a button as Space does.
inline bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace buttonlook
