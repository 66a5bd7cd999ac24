#include "platform/singlestrip.h"

#include "platform/windowmanager.h"
#include "platform/x11connection.h"

#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

// How long a second start waits for the running program before it starts a strip itself.
constexpr int answerMs = 1000;

// Each program keeps a connection of its own for this, apart from Qt's: its events are read
// here alone, and a second start asks before Qt has made a window.
using Connection = std::unique_ptr<xcb_connection_t, decltype(&::xcb_disconnect)>;

using x11::owned;
using x11::rootWindow;

// Named for the user and the program's own folder, which decides where its settings are kept:
// another user's program on the same display keeps a strip of its own, and so does a copy of
// the program elsewhere, which keeps its settings elsewhere too.
xcb_atom_t stripSelection(x11::Connection &connection)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray name = "_TIVORO_TIMER_STRIP_U" + QByteArray::number(::getuid()) + '_'
        + QCryptographicHash::hash(program, QCryptographicHash::Sha1).toHex().left(16);
    return connection.atom({ name.constData(), size_t(name.size()) });
}

xcb_atom_t bringBackMessage(x11::Connection &connection)
{
    return connection.atom("_TIVORO_TIMER_BRING_BACK");
}

Connection connect()
{
    Connection connection(::xcb_connect(nullptr, nullptr), &::xcb_disconnect);
    if (::xcb_connection_has_error(connection.get()))
        return Connection(nullptr, &::xcb_disconnect);
    return connection;
}

// An unmapped window that only receives: what owns the selection, or what hears the answer.
xcb_window_t makeWindow(xcb_connection_t *connection)
{
    const xcb_window_t window = ::xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    ::xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, rootWindow(connection), -1, -1, 1,
        1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return window;
}

using Event = std::unique_ptr<xcb_generic_event_t, void (*)(void *)>;

// The first event that the test accepts, or nothing once the deadline has passed.
template<typename Test>
Event waitFor(xcb_connection_t *connection, QDeadlineTimer deadline, Test accepts)
{
    ::xcb_flush(connection);
    for (;;) {
        while (Event event = owned(::xcb_poll_for_event(connection))) {
            if (accepts(event.get()))
                return event;
        }
        const qint64 left = deadline.remainingTime();
        if (::xcb_connection_has_error(connection) || left == 0)
            return owned<xcb_generic_event_t>(nullptr);
        pollfd readable { ::xcb_get_file_descriptor(connection), POLLIN, 0 };
        ::poll(&readable, 1, int(left));
    }
}

uint8_t kind(const xcb_generic_event_t *event)
{
    return event->response_type & 0x7f;
}

// The X server's time now, as an owner of a selection and a window manager want it: from a
// change to a property of the window.
xcb_timestamp_t serverTime(xcb_connection_t *connection, xcb_window_t window)
{
    ::xcb_change_property(
        connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    const Event changed = waitFor(connection, QDeadlineTimer(answerMs), [&](auto *event) {
        return kind(event) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<xcb_property_notify_event_t *>(event)->window == window;
    });
    return changed ? reinterpret_cast<xcb_property_notify_event_t *>(changed.get())->time
                   : XCB_CURRENT_TIME;
}

void sendMessage(xcb_connection_t *connection, xcb_window_t to, xcb_atom_t type,
    xcb_timestamp_t time, xcb_window_t from)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = type;
    message.data.data32[0] = time;
    message.data.data32[1] = from;
    ::xcb_send_event(
        connection, false, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    ::xcb_flush(connection);
}

xcb_window_t selectionOwner(xcb_connection_t *connection, xcb_atom_t selection)
{
    const auto reply = owned(::xcb_get_selection_owner_reply(
        connection, ::xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Owns the selection for as long as the program runs, and answers each later start.
class StripKeeper : public QObject {
public:
    StripKeeper(QWidget *strip, Connection connection)
        : QObject(strip)
        , m_strip(strip)
        , m_connection(std::move(connection))
    {
        xcb_connection_t *c = m_connection.get();
        x11::Connection atoms(c);
        m_window = makeWindow(c);
        m_message = bringBackMessage(atoms);
        ::xcb_set_selection_owner(c, m_window, stripSelection(atoms), serverTime(c, m_window));
        ::xcb_flush(c);
        auto *notifier
            = new QSocketNotifier(::xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &StripKeeper::readEvents);
        readEvents();
    }

private:
    void readEvents()
    {
        xcb_connection_t *c = m_connection.get();
        while (const Event event = owned(::xcb_poll_for_event(c))) {
            if (kind(event.get()) != XCB_CLIENT_MESSAGE)
                continue;
            const auto *asked = reinterpret_cast<xcb_client_message_event_t *>(event.get());
            if (asked->window != m_window || asked->type != m_message || asked->format != 32)
                continue;
            bringBack(asked->data.data32[0]);
            sendMessage(c, asked->data.data32[1], m_message, asked->data.data32[0], m_window);
        }
    }

    void bringBack(xcb_timestamp_t time)
    {
        if (!m_strip)
            return;
        if (m_strip->isMinimized())
            m_strip->setWindowState(m_strip->windowState() & ~Qt::WindowMinimized);
        m_strip->show();
        m_strip->raise();
        // A dialog open in front of the strip takes the keyboard, as a click on the strip gives
        // it.
        QWidget *front = QApplication::activeModalWidget();
        if (!front)
            front = m_strip;
        front->raise();
        askToActivate(front->winId(), time);
    }

    QPointer<QWidget> m_strip;
    Connection m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_message = XCB_ATOM_NONE;
};

} // namespace

bool bringBackRunningStrip()
{
    if (!onX11())
        return false;
    const Connection connection = connect();
    xcb_connection_t *c = connection.get();
    if (!c)
        return false;
    x11::Connection atoms(c);
    const xcb_window_t owner = selectionOwner(c, stripSelection(atoms));
    if (owner == XCB_WINDOW_NONE)
        return false;
    const QDeadlineTimer deadline(answerMs);
    const xcb_window_t window = makeWindow(c);
    const xcb_atom_t message = bringBackMessage(atoms);
    // The time of this start: the strip is brought back as the cook has just asked for it.
    sendMessage(c, owner, message, serverTime(c, window), window);
    return bool(waitFor(c, deadline, [&](auto *event) {
        const auto *answer = reinterpret_cast<xcb_client_message_event_t *>(event);
        return kind(event) == XCB_CLIENT_MESSAGE && answer->window == window
            && answer->type == message;
    }));
}

void answerLaterStarts(QWidget *strip)
{
    if (!onX11())
        return;
    if (Connection connection = connect())
        new StripKeeper(strip, std::move(connection));
}

} // namespace platform
