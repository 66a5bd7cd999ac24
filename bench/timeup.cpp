// Clicks a point on the screen and times how long until a window with a given title is mapped,
// both on one clock, from outside the program that owns the window.
//
//   bench-timeup --click X,Y --title TITLE [--timeout-ms N]
//
// Prints one line: seconds=… (click release to the mapping). The mapping is seen as the X server
// reports it (MapNotify on the root's children), so a window manager's frame counts as the
// window it holds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <time.h>

namespace {

double nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "bench-timeup: %s\n", message.c_str());
    std::exit(1);
}

std::string title(Display *display, Window window)
{
    static const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string text;
    if (XGetWindowProperty(
            display, window, netWmName, 0, 256, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        text.assign(reinterpret_cast<const char *>(data), count);
        XFree(data);
    }
    return text;
}

// The window or one of its descendants (a frame holds the client) bears the title.
bool bears(Display *display, Window window, const std::string &wanted, int depth = 0)
{
    if (title(display, window) == wanted)
        return true;
    if (depth == 3)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i)
        found = bears(display, children[i], wanted, depth + 1);
    if (children)
        XFree(children);
    return found;
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
} // windows may vanish while we look

} // namespace

int main(int argc, char *argv[])
{
    int x = -1, y = -1;
    std::string wanted;
    double timeoutMs = 60000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--click" && std::sscanf(argv[i + 1], "%d,%d", &x, &y) == 2)
            continue;
        if (arg == "--title") {
            wanted = argv[i + 1];
            continue;
        }
        if (arg == "--timeout-ms") {
            timeoutMs = std::atof(argv[i + 1]);
            continue;
        }
        fail("unknown or bad option " + arg);
    }
    if (x < 0 || y < 0 || wanted.empty())
        fail("usage: bench-timeup --click X,Y --title TITLE [--timeout-ms N]");

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        fail("the X server has no XTEST");
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);

    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    // The button acts on its release: the server has it once the sync returns.
    const double clickedAt = nowMs();

    pollfd connection { ConnectionNumber(display), POLLIN, 0 };
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type != MapNotify)
                continue;
            const double seenAt = nowMs();
            if (bears(display, e.xmap.window, wanted)) {
                std::printf("seconds=%.3f\n", (seenAt - clickedAt) / 1e3);
                XCloseDisplay(display);
                return 0;
            }
        }
        const double left = clickedAt + timeoutMs - nowMs();
        if (left <= 0)
            fail("no window titled " + wanted + " appeared");
        poll(&connection, 1, int(left) + 1);
    }
}
