/*
 * Builds a form's child widgets under the given parent, reading captions as UTF-8 and object names
 * as Latin-1.
 */
#include "platform/controls.h"

#include "platform/tdxbutton.h"
#include "platform/tgroupbox.h"

#include <QLabel>
#include <algorithm>

namespace platform {

QLabel *makeLabel(QWidget *parent, const char *name, const char *text, const QColor &color,
    const QRect &designed, const QFont &font)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Set before measuring, since the size hint follows the font.
    label->setFont(font);
    // The text's size as the label measures it, which rounds a fractional advance up.
    const QSize needed = label->sizeHint();
    // A designed width of 40 grows to 46 for text measuring 46, and stays 40 for text measuring
    // 30.
    const int width = std::max(designed.width(), needed.width());
    // A designed height above 0 stands even when the text is taller; an empty rectangle's 0 takes
    // the text's.
    const int height = designed.height() > 0 ? designed.height() : needed.height();
    label->setGeometry(designed.x(), designed.y(), width, height);
    // A copy: the colour reaches the label only through setPalette.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QGroupBox *makeGroupBox(
    QWidget *parent, const char *name, const char *caption, const QRect &geometry)
{
    auto *box = new TGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

TdxButton *makeButton(QWidget *parent, const char *name, const char *caption, const QRect &geometry)
{
    auto *button = new TdxButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setGeometry(geometry);
    return button;
}

} // namespace platform
