#include "platform/windowdrag.h"

#include "platform/x11connection.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <xcb/xcb.h>

namespace platform {

namespace {

using x11::owned;
using x11::xWindow;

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

struct XPlace {
    QPoint place;
    bool buttonsDown = false;
};

// The window's place as the X server has it now, and whether a mouse button is held.
std::optional<XPlace> askXServer(const QWidget *window)
{
    const auto x = xWindow(window);
    if (!x)
        return std::nullopt;
    const auto [qt, id] = *x;
    xcb_connection_t *connection = qt->xcb();
    const auto geometry
        = owned(::xcb_get_geometry_reply(connection, ::xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    const auto origin = owned(::xcb_translate_coordinates_reply(
        connection, ::xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    const auto pointer = owned(::xcb_query_pointer_reply(
        connection, ::xcb_query_pointer(connection, geometry->root), nullptr));
    if (!origin || !pointer)
        return std::nullopt;
    constexpr uint16_t anyButton = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3
        | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
    // The strip has no frame of its own, so its origin is its place; Qt counts in device-
    // independent pixels.
    return XPlace { .place
        = QPointF(QPointF(origin->dst_x, origin->dst_y) / window->devicePixelRatioF()).toPoint(),
        .buttonsDown = (pointer->mask & anyButton) != 0 };
}

constexpr const char *placeKeeperName = "tivoroPlaceKeeper";

// Keeps the place of a window for the moments the X server can no longer tell it: once the
// window has closed, and while a drag is under way, in case the connection ends before Qt has
// learnt where the drag took it.
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QString::fromLatin1(placeKeeperName));
        window->installEventFilter(this);
        m_watch.setInterval(100);
        connect(&m_watch, &QTimer::timeout, this, &PlaceKeeper::look);
    }

    static PlaceKeeper *of(const QWidget *window)
    {
        return dynamic_cast<PlaceKeeper *>(window->findChild<QObject *>(
            QString::fromLatin1(placeKeeperName), Qt::FindDirectChildrenOnly));
    }

    // Watches the place until no mouse button is held any more.
    void followDrag()
    {
        look();
        if (m_held)
            m_watch.start();
    }

    std::optional<QPoint> kept() const { return m_kept; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            m_watch.stop();
            if (const auto asked = askXServer(m_window))
                m_kept = asked->place;
            m_closed = true;
        }
        return false;
    }

private:
    void look()
    {
        const auto asked = askXServer(m_window);
        m_held = asked && asked->buttonsDown;
        // Past the drag, Qt knows the place again, and a move by other means may follow.
        if (asked && !m_closed)
            m_kept = m_held ? std::optional(asked->place) : std::nullopt;
        if (!m_held)
            m_watch.stop();
    }

    QWidget *m_window;
    QTimer m_watch;
    std::optional<QPoint> m_kept;
    bool m_held = false;
    bool m_closed = false;
};

} // namespace

void startWindowDrag(QWidget *widget, QMouseEvent *press)
{
    QWidget *window = widget->window();
    PlaceKeeper *keeper = PlaceKeeper::of(window);
    if (!keeper)
        keeper = new PlaceKeeper(window);
    keeper->followDrag();
    // The window manager's move follows the left button only.
    if (press->button() == Qt::LeftButton && window->windowHandle()
        && window->windowHandle()->startSystemMove())
        return;
    new DragFollower(widget, window, press->globalPosition(), press->button());
}

QPoint windowPlace(const QWidget *window)
{
    const PlaceKeeper *keeper = PlaceKeeper::of(window);
    if (const auto asked = askXServer(window))
        return asked->place;
    if (const auto kept = keeper ? keeper->kept() : std::nullopt)
        return *kept;
    return window->pos();
}

} // namespace platform
