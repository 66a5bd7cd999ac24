// The few xcb helpers that the window services and the one-strip check share.
#pragma once

#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace platform::x11 {

// An xcb reply or event, freed with the C library as xcb allocates it.
template<typename Reply> std::unique_ptr<Reply, void (*)(void *)> owned(Reply *reply)
{
    return { reply, std::free };
}

inline xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const auto reply = owned(::xcb_intern_atom_reply(connection,
        ::xcb_intern_atom(connection, false, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return ::xcb_setup_roots_iterator(::xcb_get_setup(connection)).data->root;
}

} // namespace platform::x11
