// A one-line label that sizes itself to its text, like the forms' auto-sized labels.
#pragma once

#include <QColor>
#include <QRect>

class QFont;
class QLabel;
class QWidget;

namespace platform {

// Keeps the designed place and height; the width grows only where the Korean face that stands
// in for the designed one sets the text wider, so that no text is cut.
QLabel *makeLabel(QWidget *parent, const char *name, const char *text, const QColor &color,
    const QRect &designed, const QFont &font);

} // namespace platform
