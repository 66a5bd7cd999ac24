// The X plumbing against a real X server, which x11connection.sh starts.
#include "platform/x11connection.h"

#include <QGuiApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace {

using platform::x11::Connection;

// How many requests the connection has made so far: the number of a request that asks nothing.
unsigned requestsMade(xcb_connection_t *connection)
{
    const unsigned sequence = ::xcb_get_input_focus(connection).sequence;
    ::xcb_discard_reply(connection, sequence);
    return sequence;
}

// The requests that one call makes, besides the count's own.
template<typename Call> unsigned requestsOf(xcb_connection_t *connection, Call call)
{
    const unsigned before = requestsMade(connection);
    call();
    return requestsMade(connection) - before - 1;
}

xcb_atom_t askedOfTheServer(xcb_connection_t *connection, const char *name)
{
    const auto reply = platform::x11::owned(::xcb_intern_atom_reply(
        connection, ::xcb_intern_atom(connection, false, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

using XConnection = std::unique_ptr<xcb_connection_t, decltype(&::xcb_disconnect)>;

XConnection connectToX()
{
    return { ::xcb_connect(nullptr, nullptr), &::xcb_disconnect };
}

// Held from the first test to the end: the server resets, and refuses connections for a moment,
// whenever its last client has gone.
xcb_connection_t *keptConnection()
{
    static const XConnection connection = connectToX();
    return connection.get();
}

} // namespace

TEST(Atoms, EachNameIsAskedOfTheServerOncePerConnection)
{
    xcb_connection_t *first = keptConnection();
    const XConnection second = connectToX();
    ASSERT_FALSE(::xcb_connection_has_error(first));
    ASSERT_FALSE(::xcb_connection_has_error(second.get()));
    Connection firstAtoms(first);
    Connection secondAtoms(second.get());

    for (const char *name : { "_NET_ACTIVE_WINDOW", "_TIVORO_TIMER_TEST_ATOM" }) {
        const xcb_atom_t expected = askedOfTheServer(first, name);
        ASSERT_NE(expected, xcb_atom_t(XCB_ATOM_NONE)) << name;
        xcb_atom_t atom = XCB_ATOM_NONE;
        EXPECT_EQ(requestsOf(first, [&] { atom = firstAtoms.atom(name); }), 1u) << name;
        EXPECT_EQ(atom, expected) << name;
        EXPECT_EQ(requestsOf(first, [&] { atom = firstAtoms.atom(name); }), 0u) << name;
        EXPECT_EQ(atom, expected) << name;
        // Another connection keeps atoms of its own.
        EXPECT_EQ(requestsOf(second.get(), [&] { atom = secondAtoms.atom(name); }), 1u) << name;
        EXPECT_EQ(atom, expected) << name;
    }
}

// Each application has a connection of its own, and the atoms of one that has gone are not
// taken for the next one's; the offscreen platform has none.
TEST(QtConnection, ComesAndGoesWithTheApplication)
{
    ASSERT_FALSE(::xcb_connection_has_error(keptConnection()));
    for (const char *platformName : { "xcb", "xcb", "offscreen" }) {
        char program[] = "x11connection_test";
        char option[] = "-platform";
        std::string platformArgument = platformName;
        char *argv[] = { program, option, platformArgument.data(), nullptr };
        int argc = 3;
        QGuiApplication app(argc, argv);
        Connection *qt = platform::x11::qtConnection();
        if (platformArgument == "offscreen") {
            EXPECT_EQ(qt, nullptr);
            continue;
        }
        ASSERT_NE(qt, nullptr);
        EXPECT_EQ(platform::x11::qtConnection(), qt);
        xcb_atom_t atom = XCB_ATOM_NONE;
        EXPECT_EQ(requestsOf(qt->xcb(), [&] { atom = qt->atom("_NET_WM_STATE"); }), 1u);
        EXPECT_EQ(atom, askedOfTheServer(qt->xcb(), "_NET_WM_STATE"));
        EXPECT_EQ(requestsOf(qt->xcb(), [&] { atom = qt->atom("_NET_WM_STATE"); }), 0u);
    }
}
