#include "platform/tdxbutton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The office look's highlight, shared by the hover and pressed states of every button.
const QColor hoverFill(193, 210, 238);
const QColor pressedFill(152, 181, 226);
const QColor highlightEdge(49, 106, 197);

// A one-pixel edge filled side by side: a stroked rectangle leaves its corners open at twice
// the pixels.
void drawEdge(QPainter &painter, const QRect &rect, const QColor &color)
{
    painter.fillRect(rect.x(), rect.y(), rect.width(), 1, color);
    painter.fillRect(rect.x(), rect.bottom(), rect.width(), 1, color);
    painter.fillRect(rect.x(), rect.y(), 1, rect.height(), color);
    painter.fillRect(rect.right(), rect.y(), 1, rect.height(), color);
}
} // namespace

TdxButton::TdxButton(QWidget *parent)
    : QAbstractButton(parent)
{
    resize(sizeHint());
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
    face.setColorAt(0, down ? pressedFill : hover ? hoverFill.lighter(106) : base.lighter(103));
    face.setColorAt(1, down ? pressedFill.darker(104) : hover ? hoverFill : base.darker(108));
    painter.fillRect(rect(), face);

    drawEdge(painter, rect(), down || hover ? highlightEdge : QColor(128, 128, 128));

    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    const QRect textRect = rect().translated(down ? 1 : 0, down ? 1 : 0);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus() && height() > 20) {
        QPen dotted(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

void TdxButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

TdxToolButton::TdxToolButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(15, 15);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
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
        painter.drawLine(QPointF(4, 4) + offset, QPointF(11, 11) + offset);
        painter.drawLine(QPointF(11, 4) + offset, QPointF(4, 11) + offset);
    } else {
        painter.fillRect(QRectF(4, 9, 7, 2).translated(offset), m_color);
    }
}

TdxCheckbox::TdxCheckbox(QWidget *parent)
    : QCheckBox(parent)
{
}
