#include "platform/screencentring.h"

#include "platform/windowmanager.h"
#include "platform/x11connection.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

using x11::owned;
using x11::xWindow;

// The frame the window manager is going to draw around a window not yet shown, as it answers
// when asked; nothing where it does not answer within a moment.
std::optional<QMargins> frameToCome(const QWidget *window)
{
    const auto x = xWindow(window);
    if (!x || !supportedByWindowManager(*x->first, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    const auto [qt, id] = *x;
    xcb_connection_t *connection = qt->xcb();
    const xcb_atom_t extents = qt->atom("_NET_FRAME_EXTENTS");
    askWindowManager(id, "_NET_REQUEST_FRAME_EXTENTS", {});
    QElapsedTimer waited;
    waited.start();
    do {
        const auto reply = owned(::xcb_get_property_reply(connection,
            ::xcb_get_property(connection, false, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (reply && reply->format == 32 && ::xcb_get_property_value_length(reply.get()) == 16) {
            const auto *sides
                = static_cast<const uint32_t *>(::xcb_get_property_value(reply.get()));
            const qreal ratio = window->devicePixelRatioF();
            // Left, right, top, bottom.
            return QMargins(int(sides[0] / ratio), int(sides[2] / ratio), int(sides[1] / ratio),
                int(sides[3] / ratio));
        }
        ::usleep(5000);
    } while (waited.elapsed() < 250);
    return std::nullopt;
}

// Centres as the window is shown, and never moves it after: the frame where the window manager
// tells in advance what it will draw, else the frame it last drew around one of ours, else the
// client area. The first second is watched for the frame drawn, to be known next time.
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
                lastFrame() = frame;
            if (!frame.isNull() || ++m_looks == 20)
                m_frameWatch.stop();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            followWindowHandle(m_window, this, m_handle);
        } else if (watched == m_handle && event->type() == QEvent::Show) {
            // Right before the window is mapped, once the widget has settled its size and with
            // it whether the frame has a grip to resize by.
            m_frame = frameToCome(m_window).value_or(lastFrame());
            centre();
            m_shownAt.start();
            m_looks = 0;
            m_frameWatch.start();
        } else if (watched == m_window && event->type() == QEvent::Resize && m_window->isVisible()
            && m_shownAt.isValid() && m_shownAt.elapsed() < 1000) {
            centre(); // a message box settles its size as it is shown
        } else if (watched == m_window && event->type() == QEvent::Hide) {
            m_frameWatch.stop();
        }
        return false;
    }

private:
    static QMargins &lastFrame()
    {
        static QMargins frame;
        return frame;
    }

    // Places the client area, whose frame is known here, not the frame through move().
    void centre()
    {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize outer = m_window->size().grownBy(m_frame);
            const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                area.y() + (area.height() - outer.height()) / 2);
            m_window->setGeometry(
                QRect(corner + QPoint(m_frame.left(), m_frame.top()), m_window->size()));
        }
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    QTimer m_frameWatch;
    QElapsedTimer m_shownAt;
    QMargins m_frame;
    int m_looks = 0;
};

} // namespace

void keepCentredOnScreen(QWidget *window)
{
    new ScreenCentring(window);
}

} // namespace platform
