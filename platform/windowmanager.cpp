#include "platform/windowmanager.h"

#include "platform/x11connection.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

using x11::owned;
using x11::qtConnection;
using x11::rootWindow;
using x11::xWindow;

// What a window manager is told about a window each time it is shown: it forgets a window's
// properties when the window is hidden.
struct ShowSteps {
    // Properties, which the window manager reads as it takes the window on.
    std::function<void()> beforeMap = {};
    // Requests, which the window manager handles once it has taken the window on. They are
    // made again once a dialog in front of the window has gone: mutter keeps a window on the
    // one workspace of its dialog.
    std::function<void()> mapRequested = {};
    // Each time the window manager has put the window on screen, where it may have stacked it:
    // when shown, and back from another workspace.
    std::function<void()> onScreen = {};
};

class ShowWatch : public QObject {
public:
    ShowWatch(QWidget *window, ShowSteps steps)
        : QObject(window)
        , m_window(window)
        , m_steps(std::move(steps))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            followWindowHandle(m_window, this, m_handle);
            if (m_steps.beforeMap)
                m_steps.beforeMap();
            // Qt asks for the map right after this event, and the window manager takes
            // requests in the order they come. The window may not come on screen at all before
            // it has heard them: xfwm4 reads the property of every workspace as a workspace
            // past the last.
            request();
        } else if (watched == m_handle && event->type() == QEvent::WindowUnblocked) {
            request();
        } else if (watched == m_window && event->type() == QEvent::Hide) {
            m_onScreen = false;
        } else if (watched == m_handle && event->type() == QEvent::Expose) {
            // Exposures come for every part drawn again too; only a coming counts.
            const bool exposed = m_handle->isExposed();
            if (exposed && !m_onScreen && m_steps.onScreen)
                m_steps.onScreen();
            m_onScreen = exposed;
        }
        return false;
    }

private:
    void request()
    {
        if (m_steps.mapRequested)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window->isVisible())
                        m_steps.mapRequested();
                },
                Qt::QueuedConnection);
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    ShowSteps m_steps;
    bool m_onScreen = false;
};

constexpr uint32_t everyWorkspace = 0xFFFFFFFF;

} // namespace

void askWindowManager(WId window, const char *request, std::array<quint32, 5> data)
{
    const xcb_window_t id = xcb_window_t(window);
    x11::Connection *qt = qtConnection();
    if (!qt || !id)
        return;
    xcb_connection_t *connection = qt->xcb();
    const auto geometry
        = owned(::xcb_get_geometry_reply(connection, ::xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return; // gone
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = qt->atom(request);
    std::copy(data.begin(), data.end(), message.data.data32);
    ::xcb_send_event(connection, false, geometry->root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    ::xcb_flush(connection);
}

bool supportedByWindowManager(x11::Connection &qt, const char *name)
{
    xcb_connection_t *connection = qt.xcb();
    const xcb_atom_t wanted = qt.atom(name);
    const auto reply = owned(::xcb_get_property_reply(connection,
        ::xcb_get_property(connection, false, rootWindow(connection), qt.atom("_NET_SUPPORTED"),
            XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(::xcb_get_property_value(reply.get()));
    const int count = ::xcb_get_property_value_length(reply.get()) / 4;
    return wanted != XCB_ATOM_NONE && std::find(atoms, atoms + count, wanted) != atoms + count;
}

void followWindowHandle(const QWidget *window, QObject *filter, QPointer<QWindow> &followed)
{
    QWindow *handle = window->windowHandle();
    if (handle && handle != followed) {
        followed = handle;
        handle->installEventFilter(filter);
    }
}

void showOnEveryWorkspace(QWidget *window)
{
    const auto property = [window] {
        if (const auto x = xWindow(window)) {
            const auto [qt, id] = *x;
            ::xcb_change_property(qt->xcb(), XCB_PROP_MODE_REPLACE, id, qt->atom("_NET_WM_DESKTOP"),
                XCB_ATOM_CARDINAL, 32, 1, &everyWorkspace);
        }
    };
    const auto request = [window] {
        askWindowManager(
            window->internalWinId(), "_NET_WM_DESKTOP", { everyWorkspace, fromApplication });
    };
    new ShowWatch(window, { .beforeMap = property, .mapRequested = request });
}

void demandAttention(QWidget *window)
{
    const auto states = [window] {
        const auto x = xWindow(window);
        if (!x)
            return;
        const auto [qt, id] = *x;
        xcb_connection_t *connection = qt->xcb();
        // Qt adds its own states to these as it maps the window.
        const xcb_atom_t property = qt->atom("_NET_WM_STATE");
        std::vector<xcb_atom_t> states;
        const auto reply = owned(::xcb_get_property_reply(connection,
            ::xcb_get_property(connection, false, id, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
        if (reply && reply->format == 32) {
            const auto *held
                = static_cast<const xcb_atom_t *>(::xcb_get_property_value(reply.get()));
            states.assign(held, held + ::xcb_get_property_value_length(reply.get()) / 4);
        }
        const xcb_atom_t attention = qt->atom("_NET_WM_STATE_DEMANDS_ATTENTION");
        if (std::find(states.begin(), states.end(), attention) == states.end())
            states.push_back(attention);
        ::xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_ATOM, 32,
            uint32_t(states.size()), states.data());
    };
    new ShowWatch(window, { .beforeMap = states });
}

void raiseWhenShown(QWidget *window)
{
    new ShowWatch(window, { .onScreen = [window] { window->raise(); } });
    // A window on every workspace stays on screen through a switch, while xfwm4 raises the
    // window it gives the keyboard to on the workspace it comes to.
    if (x11::Connection *connection = qtConnection())
        x11::whenRootPropertyChanges(
            window, *connection, "_NET_CURRENT_DESKTOP", [window] { window->raise(); });
}

void askToActivate(WId window, quint32 userTime)
{
    // A window manager that keeps focus from being stolen refuses a request older than the
    // active window's last input, and a request without a time is the oldest of all.
    askWindowManager(window, "_NET_ACTIVE_WINDOW", { fromApplication, userTime, 0 });
}

} // namespace platform
