// The few window services a borderless window needs from the desktop.
#pragma once

#include <QRect>
#include <qwindowdefs.h>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// Shows window in the middle of the primary screen, where it stays: its frame, as the window
// manager tells it in advance or last drew it around one of ours; else its client area.
void keepCentredOnScreen(QWidget *window);

// Whenever the window manager makes the window active while a dialog blocks it, as a click on
// it does, the dialog comes forward and takes the keyboard instead.
void forwardToBlockingDialog(QWidget *window);

// Puts the window on every workspace each time it is shown, as the window manager is to be
// asked: before the window is mapped, and again once it is.
void showOnEveryWorkspace(QWidget *window);

// Has the window demand attention as it appears: taskbars mark it, and window managers keep it
// in their switchers, which leave out a window that skips the taskbar.
void demandAttention(QWidget *window);

// Raises the window above every other each time the window manager has put it on screen and
// after every switch of workspace, whatever stacking the window manager chose for it.
void raiseWhenShown(QWidget *window);

// Starts following which windows the window manager makes active, of this program or another.
void followActiveWindows();

// The window the window manager last made active other than the given one, once followed: 0
// when it made none active then, as on a desktop where the keyboard was with a native Wayland
// program; nothing when it is not known, as without an X11 window manager.
std::optional<WId> lastActiveBesides(WId window);

// Calls back with the window the window manager makes active each time that changes, for as
// long as the receiver lives, once followed. False when nothing is followed.
bool whenActiveWindowChanges(QObject *receiver, std::function<void(WId)> onChange);

// Asks the window manager to make a window of any program active, as the user has just asked
// for it with the input event of that time (the X server's, as Qt's input events carry it).
void askToActivate(WId window, quint32 userTime);

// The primary screen's desktop area not covered by panels.
QRect workArea();

} // namespace platform
