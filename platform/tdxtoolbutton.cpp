/*
 * Draws a 15 x 15 button whose symbol is a cross or a bar, chosen by the tool type and drawn in
 * the button's own colour. The setters store a value and ask for a repaint; paintEvent reads both
 * together with the down, hover and focus state. Clicks come from QAbstractButton, with Enter
 * added.
 */
#include "platform/tdxtoolbutton.h"

#include "platform/buttonlook.h"

#include <QKeyEvent>
#include <QPainter>

using buttonlook::drawEdge;
using buttonlook::highlightEdge;
using buttonlook::hoverFill;
using buttonlook::pressedFill;

TdxToolButton::TdxToolButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(15, 15);
    setAttribute(Qt::WA_Hover);
    // Reached by Tab; a click leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    // Sets the accessible name from the start, even if nobody sets a type later.
    setToolType(m_toolType);
}

void TdxToolButton::setToolType(ToolType type)
{
    m_toolType = type;
    // The symbol is all the caption there is; a screen reader needs it in words.
    setAccessibleName(
        type == ToolType::ttClose ? QStringLiteral("닫기") : QStringLiteral("최소화"));
    update();
}

void TdxToolButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TdxToolButton::resizeEvent(QResizeEvent *event)
{
    // The size is fixed whatever a layout asks for.
    if (size() != QSize(15, 15))
        resize(15, 15);
    QAbstractButton::resizeEvent(event);
}

void TdxToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isDown() || underMouse()) {
        painter.fillRect(rect(), isDown() ? pressedFill : hoverFill);
        drawEdge(painter, rect(), highlightEdge);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF offset = isDown() ? QPointF(0.5, 0.5) : QPointF();
    if (m_toolType == ToolType::ttClose) {
        QPen pen(m_color, 1.8, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        // The strokes run between 4 and 11, so they cross at 7.5, the middle of 15; a press moves
        // them half a pixel right and down.
        painter.drawLine(QPointF(4, 4) + offset, QPointF(11, 11) + offset);
        painter.drawLine(QPointF(11, 4) + offset, QPointF(4, 11) + offset);
    } else {
        painter.fillRect(QRectF(4, 9, 7, 2).translated(offset), m_color);
    }
    if (hasFocus())
        buttonlook::drawFocusMark(painter, rect(), palette().color(QPalette::ButtonText));
}

void TdxToolButton::keyPressEvent(QKeyEvent *event)
{
    if (buttonlook::isEnter(event)) {
        // The event stays accepted, so Enter does not go on to the parent widget.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
