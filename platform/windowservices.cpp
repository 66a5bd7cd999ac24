#include "platform/windowservices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Moves a window with the mouse until the button is released, for window managers that
// offer no move of their own. A hand that trembles during a click moves nothing.
class DragFollower : public QObject {
public:
    DragFollower(QWidget *source, QWidget *window, QPointF pressGlobal, Qt::MouseButton button)
        : QObject(source)
        , m_window(window)
        , m_pressGlobal(pressGlobal.toPoint())
        , m_pressWindowPos(window->pos())
        , m_button(button)
    {
        source->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *source, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const QPoint delta
                = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressGlobal;
            if (delta.manhattanLength() >= QApplication::startDragDistance())
                m_moving = true;
            if (m_moving && m_window)
                m_window->move(m_pressWindowPos + delta);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == m_button) {
            source->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPoint m_pressGlobal;
    QPoint m_pressWindowPos;
    Qt::MouseButton m_button;
    bool m_moving = false;
};

// An xcb reply, freed with the C library as xcb allocates it.
template<typename Reply> std::unique_ptr<Reply, void (*)(void *)> owned(Reply *reply)
{
    return { reply, std::free };
}

// A closed window has no place on the X server any more; the one it had is kept here.
constexpr const char *placeAtClose = "tivoroPlaceAtClose";

// Keeps the place of a window that may close while the window manager moves it.
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget *window)
        : QObject(window)
    {
        setObjectName(QString::fromLatin1(placeAtClose));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            auto *window = static_cast<QWidget *>(watched);
            window->setProperty(placeAtClose, windowPlace(window));
        }
        return false;
    }
};

constexpr int terminationSignals[] = { SIGTERM, SIGINT, SIGHUP };
int signalPipe[2] = { -1, -1 };

// Never blocks: a full buffer already holds an unread "end", and a handler stuck in write()
// would stop the very loop that empties it.
void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void setTerminationHandler(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : terminationSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

void startWindowDrag(QWidget *widget, QMouseEvent *press)
{
    QWidget *window = widget->window();
    if (!window->findChild<QObject *>(
            QString::fromLatin1(placeAtClose), Qt::FindDirectChildrenOnly))
        new PlaceKeeper(window);
    // The window manager's move follows the left button only.
    if (press->button() == Qt::LeftButton && window->windowHandle()
        && window->windowHandle()->startSystemMove())
        return;
    new DragFollower(widget, window, press->globalPosition(), press->button());
}

QPoint windowPlace(const QWidget *window)
{
    const WId id = window->internalWinId();
    const QVariant atClose = window->property(placeAtClose);
    const QPoint known = !id && atClose.isValid() ? atClose.toPoint() : window->pos();
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !id || ::xcb_connection_has_error(connection))
        return known;
    const auto geometry = owned(::xcb_get_geometry_reply(
        connection, ::xcb_get_geometry(connection, xcb_window_t(id)), nullptr));
    if (!geometry)
        return known;
    const auto origin = owned(::xcb_translate_coordinates_reply(connection,
        ::xcb_translate_coordinates(connection, xcb_window_t(id), geometry->root, 0, 0), nullptr));
    if (!origin)
        return known;
    // The strip has no frame of its own, so its origin is its place; Qt counts in device-
    // independent pixels.
    return QPointF(QPointF(origin->dst_x, origin->dst_y) / window->devicePixelRatioF()).toPoint();
}

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void closeOnTerminationSignals(QWidget *window)
{
    if (signalPipe[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[256];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) { }
        // A box or dialog left open would keep the program alive past the end of the session.
        while (QWidget *modal = QApplication::activeModalWidget()) {
            if (modal == window || !modal->close())
                break;
        }
        window->close();
    });
    // The notifier goes with the window, after its last save: from then on nothing would read
    // the signals, so they end the program at once again.
    QObject::connect(notifier, &QObject::destroyed, [] { setTerminationHandler(SIG_DFL); });
    setTerminationHandler(onTerminationSignal);
}

} // namespace platform
