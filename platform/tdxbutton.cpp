/*
 * Paints a captioned push button by hand and leaves pressing, releasing and the clicked signal to
 * QAbstractButton. Each paint reads the down, hover, enabled and focus state afresh, so no look is
 * stored here. Enter is turned into a click before the base class sees the key.
 */
#include "platform/tdxbutton.h"

#include "platform/buttonlook.h"

#include <QKeyEvent>
#include <QPainter>

using buttonlook::drawEdge;
using buttonlook::highlightEdge;
using buttonlook::hoverFill;
using buttonlook::pressedFill;

TdxButton::TdxButton(QWidget *parent)
    : QAbstractButton(parent)
{
    resize(sizeHint());
    // Makes Qt repaint as the pointer enters or leaves, which is when paintEvent has to change the
    // face.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

void TdxButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool down = isDown();
    const bool hover = underMouse() && isEnabled();

    QLinearGradient face(0, 0, 0, height());
    const QColor base = palette().color(QPalette::Button);
    // Down wins over hover, and hover over the palette's own colour.
    face.setColorAt(0, down ? pressedFill : hover ? hoverFill.lighter(106) : base.lighter(103));
    face.setColorAt(1, down ? pressedFill.darker(104) : hover ? hoverFill : base.darker(108));
    painter.fillRect(rect(), face);

    drawEdge(painter, rect(), down || hover ? highlightEdge : QColor(128, 128, 128));

    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    const QRect textRect = rect().translated(down ? 1 : 0, down ? 1 : 0);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus())
        buttonlook::drawFocusMark(painter, rect(), palette().color(QPalette::ButtonText));
}

void TdxButton::keyPressEvent(QKeyEvent *event)
{
    if (buttonlook::isEnter(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
