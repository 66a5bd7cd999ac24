// What the window manager is asked to do with a window: keep it on every workspace, mark it in
// the taskbar, raise it, make it active.
#pragma once

#include <QtGlobal>
#include <qwindowdefs.h>

#include <array>

class QObject;
class QWidget;
class QWindow;
template<typename T> class QPointer;

namespace platform {

namespace x11 {
class Connection;
}

// Puts the window on every workspace each time it is shown, as the window manager is to be
// asked: before the window is mapped, and again once it is.
void showOnEveryWorkspace(QWidget *window);

// Has the window demand attention as it appears: taskbars mark it, and window managers keep it
// in their switchers, which leave out a window that skips the taskbar.
void demandAttention(QWidget *window);

// Raises the window above every other each time the window manager has put it on screen and
// after every switch of workspace, whatever stacking the window manager chose for it.
void raiseWhenShown(QWidget *window);

// Asks the window manager to make a window of any program active, as the user has just asked
// for it with the input event of that time (the X server's, as Qt's input events carry it).
void askToActivate(WId window, quint32 userTime);

// A request about a mapped window, of this program or another, to the window manager, which
// listens on the root window.
void askWindowManager(WId window, const char *request, std::array<quint32, 5> data);

// Whether the window manager says it knows the hint or request of that name.
bool supportedByWindowManager(x11::Connection &connection, const char *name);

// Has filter hear the native window the widget has once shown, as well: Qt gives the widget a
// new one after the last was destroyed.
void followWindowHandle(const QWidget *window, QObject *filter, QPointer<QWindow> &followed);

// Who a request comes from, the program or the user: window managers weigh it by that.
inline constexpr quint32 fromApplication = 1;
inline constexpr quint32 fromUserAction = 2;

} // namespace platform
