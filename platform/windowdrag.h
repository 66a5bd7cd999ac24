// Moving a borderless window with the mouse, and where it stands meanwhile.
#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace platform {

// Moves the top-level window of widget with the mouse while the pressed button stays down:
// the window manager's own move where it offers one, else the window follows the mouse.
void startWindowDrag(QWidget *widget, QMouseEvent *press);

// Where the top-level window stands on screen at this moment, as the X server has it: during a
// window manager's move Qt learns the new place only once the move ends. Qt's own idea where
// there is no X server to ask.
QPoint windowPlace(const QWidget *window);

} // namespace platform
