#include "platform/keyboardreturn.h"

#include "platform/activewindows.h"
#include "platform/windowmanager.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

// How long a window waits for the window manager to move the keyboard before it goes anyway.
constexpr int keyboardReturnMs = 500;

QWindow *ownWindow(WId id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    const auto found = std::find_if(windows.begin(), windows.end(),
        [id](const QWindow *window) { return window->handle() && window->winId() == id; });
    return found == windows.end() ? nullptr : *found;
}

} // namespace

KeyboardReturn::KeyboardReturn(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_keyboardBefore(QGuiApplication::focusWindow())
    , m_keyboardWasOurs(m_keyboardBefore)
{
    followActiveWindows();
    whenActiveWindowChanges(this, [this](WId active) { movedTo(active); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (!focused || focused != m_window->windowHandle()) {
            m_keyboardBefore = focused;
            m_keyboardWasOurs = focused;
        }
    });
    window->installEventFilter(this);
}

bool KeyboardReturn::giveBack(quint32 userTime, std::function<void()> whenMoved)
{
    if (m_returning)
        return false;
    m_returning = true;
    m_whenMoved = std::move(whenMoved);
    if (!askForIt(userTime))
        return false;
    // Should the window manager refuse, the window goes all the same.
    QTimer::singleShot(keyboardReturnMs, this, [this] { m_whenMoved(); });
    return true;
}

bool KeyboardReturn::eventFilter(QObject *, QEvent *event)
{
    // Where no window manager's word is followed, Qt's is taken.
    if (event->type() == QEvent::ActivationChange && m_returning && !m_keyboardTarget
        && !m_window->isActiveWindow())
        QMetaObject::invokeMethod(
            this, [this] { m_whenMoved(); }, Qt::QueuedConnection);
    return false;
}

void KeyboardReturn::movedTo(WId active)
{
    if (m_returning && m_keyboardTarget && active == m_keyboardTarget)
        QMetaObject::invokeMethod(
            this, [this] { m_whenMoved(); }, Qt::QueuedConnection);
}

bool KeyboardReturn::askForIt(quint32 userTime)
{
    // Only a window that holds the keyboard gives it away; one that never had it leaves the
    // keyboard where it is.
    if (!m_window->isActiveWindow())
        return false;
    QWindow *ours = m_keyboardWasOurs ? m_keyboardBefore.data() : nullptr;
    const std::optional<WId> before = lastActiveBesides(m_window->winId());
    if (before) {
        ours = ownWindow(*before);
        if (!ours) {
            // The program the user was typing in, which only the window manager can activate.
            if (!*before)
                return false;
            m_keyboardTarget = *before;
            askToActivate(*before, userTime);
            return true;
        }
    } else if (!m_keyboardWasOurs) {
        return false;
    }
    // Never to a window that a dialog blocks: the dialog in front takes it.
    if (QWidget *modal = QApplication::activeModalWidget())
        ours = modal->windowHandle();
    if (!ours || !ours->isVisible())
        return false;
    if (before)
        m_keyboardTarget = ours->winId();
    ours->requestActivate();
    return true;
}

} // namespace platform
