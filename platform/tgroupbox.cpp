#include "platform/tgroupbox.h"

#include <QPainter>

TGroupBox::TGroupBox(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;

    // Etched: a shadow line with a highlight line one pixel below and to the right.
    const QRect frame(0, lineY, width() - 2, height() - lineY - 2);
    painter.setPen(QColor(255, 255, 255));
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(frame);

    // The caption's own blanks keep the line away from its letters.
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, title());
}
