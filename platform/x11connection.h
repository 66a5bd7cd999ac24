// The X11 plumbing that the window services and the one-strip check share.
#pragma once

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <xcb/xcb.h>

class QObject;
class QWidget;

namespace platform::x11 {

// An xcb reply or event, freed with the C library as xcb allocates it.
template<typename Reply> std::unique_ptr<Reply, void (*)(void *)> owned(Reply *reply)
{
    return { reply, std::free };
}

inline xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return ::xcb_setup_roots_iterator(::xcb_get_setup(connection)).data->root;
}

// A connection to the X server with the atoms interned on it: the server is asked once for each
// name. Whoever holds the connection keeps this beside it, so that the atoms go with it.
class Connection {
public:
    explicit Connection(xcb_connection_t *connection)
        : m_connection(connection)
    {
    }

    xcb_connection_t *xcb() const { return m_connection; }
    xcb_atom_t atom(std::string_view name);

private:
    xcb_connection_t *m_connection;
    std::map<std::string, xcb_atom_t, std::less<>> m_atoms;
};

// The connection Qt's X11 platform holds, while it works: none on another platform, such as
// offscreen.
Connection *qtConnection();

// The window's X connection and id, once it has an X window.
std::optional<std::pair<Connection *, xcb_window_t>> xWindow(const QWidget *window);

// Calls back whenever a property of the root window changes, as Qt's X11 platform hears of it,
// for as long as owner lives.
void whenRootPropertyChanges(
    QObject *owner, Connection &connection, const char *property, std::function<void()> onChange);

} // namespace platform::x11
