#include "platform/tgroupbox.h"

#include <QPainter>

TGroupBox::TGroupBox(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    // The caption's padding spaces make room in the frame line; a reader needs only the words.
    setAccessibleName(caption.trimmed());
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    const QRect frame(0, lineY, width() - 2, height() - lineY - 2);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.setPen(light);
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(shadow);
    painter.drawRect(frame);

    // The caption, blanks included, on the face colour over the top line.
    const QString caption = title();
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption), metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter, caption);
}
