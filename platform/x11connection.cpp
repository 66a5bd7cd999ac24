/*
 * Shares Qt's own xcb connection, along with the atoms already asked for on it. Each call of
 * qtConnection() looks the connection up afresh and keeps one holder for it, which xWindow() pairs
 * with a widget's X id. Root property watches listen through the application's native event
 * filters, so they need a QGuiApplication to exist first.
 */
#include "platform/x11connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace platform::x11 {

namespace {

// Held by the application, as Qt's connection is: a later application, with a connection of its
// own, starts without atoms.
class QtConnectionHolder : public QObject {
public:
    explicit QtConnectionHolder(xcb_connection_t *connection)
        : QObject(qGuiApp)
        , connection(connection)
    {
    }

    Connection connection;
};

// Turns null when the application deletes the holder, so the next call makes a new one.
QPointer<QtConnectionHolder> qtConnectionHolder;

class RootPropertyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    RootPropertyWatch(QObject *owner, Connection &connection, const char *property,
        std::function<void()> onChange)
        : QObject(owner)
        , m_root(rootWindow(connection.xcb()))
        , m_property(connection.atom(property))
        , m_onChange(std::move(onChange))
    {
        // The filter's base class takes it out again on destruction, so deleting the owner ends
        // the watch.
        qApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client: 156 & 0x7f is 28, a property notify
        // too.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->window == m_root && change->atom == m_property)
                m_onChange();
        }
        return false;
    }

private:
    xcb_window_t m_root;
    xcb_atom_t m_property;
    std::function<void()> m_onChange;
};

} // namespace

xcb_atom_t Connection::atom(std::string_view name)
{
    if (const auto known = m_atoms.find(name); known != m_atoms.end())
        return known->second;
    // Waits for the server's answer; false has it create a name it does not know yet.
    const auto reply = owned(::xcb_intern_atom_reply(m_connection,
        ::xcb_intern_atom(m_connection, false, uint16_t(name.size()), name.data()), nullptr));
    // Only a failed connection leaves a name unanswered; that is not remembered.
    if (!reply)
        return XCB_ATOM_NONE;
    m_atoms.emplace(name, reply->atom);
    return reply->atom;
}

Connection *qtConnection()
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || ::xcb_connection_has_error(connection))
        return nullptr;
    if (!qtConnectionHolder || qtConnectionHolder->connection.xcb() != connection) {
        // Connection pointers handed out earlier dangle from here on, so callers should ask again
        // rather than store them.
        delete qtConnectionHolder.data();
        qtConnectionHolder = new QtConnectionHolder(connection);
    }
    return &qtConnectionHolder->connection;
}

std::optional<std::pair<Connection *, xcb_window_t>> xWindow(const QWidget *window)
{
    Connection *connection = qtConnection();
    // Unlike winId(), this does not force a native window into being; 0 means none yet.
    const WId id = window->internalWinId();
    if (!connection || !id)
        return std::nullopt;
    return std::pair { connection, xcb_window_t(id) };
}

void whenRootPropertyChanges(
    QObject *owner, Connection &connection, const char *property, std::function<void()> onChange)
{
    new RootPropertyWatch(owner, connection, property, std::move(onChange));
}

} // namespace platform::x11
