#include "platform/activewindows.h"

#include "platform/windowmanager.h"
#include "platform/x11connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

using x11::owned;
using x11::qtConnection;
using x11::rootWindow;
using x11::xWindow;

// Follows the windows that the window manager makes active, of every program, as the window
// manager says it and not as Qt makes of it: Qt tells a window's loss of the keyboard only
// after 400 ms without its return, so a switch to another program and straight back is never
// seen.
class ActiveWindows : public QObject {
public:
    explicit ActiveWindows(x11::Connection &connection)
        : QObject(qApp)
        , m_connection(connection.xcb())
        , m_activeWindow(connection.atom("_NET_ACTIVE_WINDOW"))
    {
        m_clock.start();
        look();
        x11::whenRootPropertyChanges(this, connection, "_NET_ACTIVE_WINDOW", [this] { look(); });
    }

    std::optional<WId> lastBesides(WId window) const
    {
        for (auto turn = m_turns.rbegin(); turn != m_turns.rend(); ++turn) {
            if (turn->window == window)
                continue;
            // xfwm4 makes none active for a moment between two windows.
            const auto next = turn.base();
            if (!turn->window && next != m_turns.end() && next->since - turn->since < momentMs)
                continue;
            return turn->window;
        }
        return std::nullopt;
    }

    void addListener(QObject *receiver, std::function<void(WId)> onChange)
    {
        m_listeners.push_back({ receiver, std::move(onChange) });
    }

private:
    void look()
    {
        const auto reply = owned(::xcb_get_property_reply(m_connection,
            ::xcb_get_property(m_connection, false, rootWindow(m_connection), m_activeWindow,
                XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        if (!reply || reply->format != 32 || ::xcb_get_property_value_length(reply.get()) != 4)
            return;
        const WId active
            = *static_cast<const xcb_window_t *>(::xcb_get_property_value(reply.get()));
        if (!m_turns.empty() && m_turns.back().window == active)
            return;
        m_turns.push_back({ active, m_clock.elapsed() });
        if (m_turns.size() > keptTurns)
            m_turns.erase(m_turns.begin());
        std::erase_if(m_listeners, [](const Listener &listener) { return !listener.receiver; });
        for (const Listener &listener : std::vector(m_listeners))
            if (listener.receiver)
                listener.onChange(active);
    }

    static constexpr qint64 momentMs = 100;
    static constexpr size_t keptTurns = 8;
    struct Turn {
        WId window;
        qint64 since;
    };
    struct Listener {
        QPointer<QObject> receiver;
        std::function<void(WId)> onChange;
    };
    xcb_connection_t *m_connection;
    xcb_atom_t m_activeWindow;
    QElapsedTimer m_clock;
    std::vector<Turn> m_turns;
    std::vector<Listener> m_listeners;
};

QPointer<ActiveWindows> activeWindows;

class DialogForwarding : public QObject {
public:
    explicit DialogForwarding(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        // The window manager's word, not Qt's, once it has settled: Qt itself asks for the
        // clicked window as it reads the click, which may come after the dialog's turn, and
        // then tells nothing new.
        m_settled.setSingleShot(true);
        m_settled.setInterval(100);
        connect(&m_settled, &QTimer::timeout, this, [this] {
            if (m_windowActive)
                forward();
        });
        followActiveWindows();
        m_followed = whenActiveWindowChanges(this, [this](WId active) {
            m_windowActive = active && active == m_window->internalWinId();
            if (m_windowActive)
                m_settled.start();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && !m_followed)
            forward();
        return false;
    }

private:
    void forward()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == m_window || !dialog->isVisible())
            return;
        dialog->raise();
        // As a direct act of the user, which it follows: KWin refuses the same request as an
        // application's own. Without a time, as the click's may not have reached Qt yet, and
        // mutter refuses one older than the click.
        if (xWindow(dialog))
            askWindowManager(
                dialog->winId(), "_NET_ACTIVE_WINDOW", { fromUserAction, XCB_CURRENT_TIME, 0 });
        else
            dialog->activateWindow();
    }

    QWidget *m_window;
    QTimer m_settled;
    bool m_followed = false;
    bool m_windowActive = false;
};

} // namespace

void forwardToBlockingDialog(QWidget *window)
{
    new DialogForwarding(window);
}

void followActiveWindows()
{
    if (!activeWindows && qtConnection())
        activeWindows = new ActiveWindows(*qtConnection());
}

std::optional<WId> lastActiveBesides(WId window)
{
    return activeWindows ? activeWindows->lastBesides(window) : std::nullopt;
}

bool whenActiveWindowChanges(QObject *receiver, std::function<void(WId)> onChange)
{
    if (!activeWindows)
        return false;
    activeWindows->addListener(receiver, std::move(onChange));
    return true;
}

} // namespace platform
