// Gives the keyboard back, as a window that holds it goes, to where it was before.
#pragma once

#include <QObject>
#include <QPointer>
#include <qwindowdefs.h>

#include <functional>

class QWidget;
class QWindow;

namespace platform {

// For a window that takes the keyboard only when the user switches to it: follows where the
// keyboard was before, in this program or another, and gives it back there.
class KeyboardReturn : public QObject {
public:
    // The window owns it; the window manager's active windows are followed from now on.
    explicit KeyboardReturn(QWidget *window);

    // Asks for the keyboard to go back, before the window goes: to the window of this program
    // that had it before the window took it, to the dialog now open in front of that window, or
    // to the other program's window, as the user asked at userTime (the X server's time of the
    // input event). Then calls whenMoved once the window manager has made that window active,
    // or once it has had long enough to. False when the window has nothing to give back, and on
    // any call after the first.
    bool giveBack(quint32 userTime, std::function<void()> whenMoved);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool askForIt(quint32 userTime);
    // Once the window manager has made the window the keyboard goes to active.
    void movedTo(WId active);

    QWidget *m_window;
    // The window that last had the keyboard before this one, and whether it was one of ours.
    QPointer<QWindow> m_keyboardBefore;
    bool m_keyboardWasOurs = false;
    // The window the window manager is to make active as the window goes; 0 when only Qt can
    // tell where the keyboard went.
    WId m_keyboardTarget = 0;
    // The keyboard is given back once.
    bool m_returning = false;
    std::function<void()> m_whenMoved;
};

} // namespace platform
