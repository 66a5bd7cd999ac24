// Follows which windows the window manager makes active, of this program or another, and hands
// a blocked window's turn to the dialog in front of it.
#pragma once

#include <qwindowdefs.h>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace platform {

// Whenever the window manager makes the window active while a dialog blocks it, as a click on
// it does, the dialog comes forward and takes the keyboard instead.
void forwardToBlockingDialog(QWidget *window);

// Starts following which windows the window manager makes active, of this program or another.
void followActiveWindows();

// The window the window manager last made active other than the given one, once followed: 0
// when it made none active then, as on a desktop where the keyboard was with a native Wayland
// program; nothing when it is not known, as without an X11 window manager.
std::optional<WId> lastActiveBesides(WId window);

// Calls back with the window the window manager makes active each time that changes, for as
// long as the receiver lives, once followed. False when nothing is followed.
bool whenActiveWindowChanges(QObject *receiver, std::function<void(WId)> onChange);

} // namespace platform
