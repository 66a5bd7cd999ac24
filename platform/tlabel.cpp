/*
 * Builds a coloured QLabel, measuring the decoded text in the given font before fixing the
 * geometry.
 */
#include "platform/tlabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace platform {

QLabel *makeLabel(QWidget *parent, const char *name, const char *text, const QColor &color,
    const QRect &designed, const QFont &font)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    const int textWidth = QFontMetrics(font).horizontalAdvance(label->text());
    // A designed width of 40 with text 52 wide gives 52; x stays, so the label grows rightwards.
    label->setGeometry(
        designed.x(), designed.y(), std::max(designed.width(), textWidth), designed.height());
    // Changes a copy, which takes effect only through setPalette.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace platform
