// The forms' plain controls, each made the one way: named, captioned and at its designed place.
// Anything a single form needs besides (a handler, a font, an attribute) it sets on the result.
#pragma once

#include <QColor>
#include <QRect>

class QFont;
class QGroupBox;
class QLabel;
class QWidget;
class TdxButton;

namespace platform {

// A one-line label in the designed rectangle, widened only where the Korean face that stands
// in for the designed one sets the text wider, so that no text is cut. A label the layout sizes
// to its text has no designed size (pass an empty one): it takes its text's own size.
QLabel *makeLabel(QWidget *parent, const char *name, const char *text, const QColor &color,
    const QRect &designed, const QFont &font);

// A group box drawn with its caption through the frame's top line.
QGroupBox *makeGroupBox(
    QWidget *parent, const char *name, const char *caption, const QRect &geometry);

// A push button with its caption, at its designed place and size.
TdxButton *makeButton(
    QWidget *parent, const char *name, const char *caption, const QRect &geometry);

} // namespace platform
