#include "platform/windowservices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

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

constexpr int terminationSignals[] = { SIGTERM, SIGINT, SIGHUP };
int signalPipe[2] = { -1, -1 };

// Centres by the client area when shown. A frame is known only once the window manager has
// taken the window, which it tells no one: the first second is watched for it, and then the
// frame is centred, once.
class ScreenCentring : public QObject {
public:
    explicit ScreenCentring(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        m_frameWatch.setInterval(50);
        connect(&m_frameWatch, &QTimer::timeout, this, [this] {
            // The widget's own frame geometry may still hold what it read before the frame came.
            const QWindow *handle = m_window->windowHandle();
            const QMargins frame = handle ? handle->frameMargins() : QMargins();
            if (!frame.isNull())
                centre(frame);
            if (!frame.isNull() || ++m_looks == 20)
                m_frameWatch.stop();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            centre({});
            m_looks = 0;
            m_frameWatch.start();
        } else if (event->type() == QEvent::Resize && m_window->isVisible()
            && m_frameWatch.isActive()) {
            centre({}); // a message box settles its size as it is shown
        } else if (event->type() == QEvent::Hide) {
            m_frameWatch.stop();
        }
        return false;
    }

private:
    // Places the client area, whose frame is known here, not the frame through move().
    void centre(QMargins frame)
    {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize outer = m_window->size().grownBy(frame);
            const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                area.y() + (area.height() - outer.height()) / 2);
            m_window->setGeometry(
                QRect(corner + QPoint(frame.left(), frame.top()), m_window->size()));
        }
    }

    QWidget *m_window;
    QTimer m_frameWatch;
    int m_looks = 0;
};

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
    // The window manager's move follows the left button only.
    if (press->button() == Qt::LeftButton && window->windowHandle()
        && window->windowHandle()->startSystemMove())
        return;
    new DragFollower(widget, window, press->globalPosition(), press->button());
}

void keepCentredOnScreen(QWidget *window)
{
    new ScreenCentring(window);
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
