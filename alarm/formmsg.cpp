#include "alarm/formmsg.h"

#include "alarm/noticepictures.h"
#include "alarm/noticeplacement.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/keyboardreturn.h"
#include "platform/notificationaccessible.h"
#include "platform/tdxbutton.h"
#include "platform/timage.h"
#include "platform/windowdrag.h"
#include "platform/windowmanager.h"
#include "platform/workarea.h"
#include "settings/gstate.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <functional>

bool BlinkOn = false;

namespace {

const QColor yellow(255, 255, 0);
const QColor white(255, 255, 255);

// A one-pixel edge: one colour on the top and left, another on the bottom and right.
void drawEdge(
    QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight() - QPoint(1, 0));
    painter.drawLine(rect.topLeft(), rect.bottomLeft() - QPoint(0, 1));
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

// The frame: a sunken two-pixel edge around a one-pixel band of the active title bar's colour.
class FramePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
        const QPalette &p = palette();
        drawEdge(painter, rect(), p.color(QPalette::Dark), p.color(QPalette::Light));
        drawEdge(painter, rect().adjusted(1, 1, -1, -1), p.color(QPalette::Shadow),
            p.color(QPalette::Midlight));
    }
};

// The blinking ground with a double raised bevel; it reports presses on itself only.
class BackgroundPanel : public QWidget {
public:
    BackgroundPanel(QWidget *parent, std::function<void(QMouseEvent *)> onPress)
        : QWidget(parent)
        , m_onPress(std::move(onPress))
    {
    }
    QColor color() const { return m_color; }
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        drawEdge(painter, rect(), light, dark);
        drawEdge(painter, rect().adjusted(1, 1, -1, -1), light, dark);
    }
    void mousePressEvent(QMouseEvent *event) override { m_onPress(event); }

private:
    std::function<void(QMouseEvent *)> m_onPress;
    QColor m_color = yellow;
};

TImage *makeImage(QWidget *parent, const char *name, const QPixmap &picture, const QPoint &position)
{
    auto *image = new TImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setAttribute(Qt::WA_NoMousePropagation);
    image->setGeometry(QRect(position, picture.deviceIndependentSize().toSize()));
    image->setPicture(picture);
    return image;
}

constexpr int slideMs = 200;

QAccessibleInterface *noticeAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TFormMsg") && object->isWidgetType())
        return new NotificationAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// Refuses the close that Qt sends the open menu while a window shows: Qt then leaves the menus
// open.
class MenuKeeper : public QObject {
public:
    explicit MenuKeeper(QWidget *menu)
        : m_menu(menu)
    {
        if (m_menu)
            m_menu->installEventFilter(this);
    }
    ~MenuKeeper() override
    {
        if (m_menu)
            m_menu->removeEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> m_menu;
};

} // namespace

TFormMsg::TFormMsg(QWidget *owner)
    // No parent window: a dialog blocks its owner and every window that hangs from it, and the
    // notice must answer under any dialog.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    static const bool readable = (QAccessible::installFactory(noticeAccessible), true);
    Q_UNUSED(readable);
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    // It does not keep the program running once the strip has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Whatever the cook is typing into keeps the keyboard; the notice takes it only when the
    // cook switches to it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    askForDesktopPlace();
    buildLayout();
    FormCreate();
}

TFormMsg::~TFormMsg()
{
    FormDestroy();
}

void TFormMsg::askForDesktopPlace()
{
    // An alarm belongs in the taskbar and the window switcher, where the keyboard reaches it.
    platform::demandAttention(this);
    platform::showOnEveryWorkspace(this);
    // A window manager may stack a window that came without the keyboard below the active one,
    // the strip among them.
    platform::raiseWhenShown(this);
    m_keyboardReturn = new platform::KeyboardReturn(this);
}

void TFormMsg::buildLayout()
{
    setObjectName(QStringLiteral("FormMsg"));
    setWindowTitle(QStringLiteral("메시지 창"));
    setFont(baseFont());
    setFixedSize(notice::windowSize);

    Panel1 = new FramePanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(rect());

    // Inside the two-pixel edge and the one-pixel band.
    PanelBg = new BackgroundPanel(Panel1, [this](QMouseEvent *event) { PanelBgMouseDown(event); });
    PanelBg->setObjectName(QStringLiteral("PanelBg"));
    PanelBg->setGeometry(3, 3, 289, 68);

    const qreal ratio = qApp->devicePixelRatio();
    Image1 = makeImage(PanelBg, "Image1", noticepictures::emblem(ratio), { 12, 10 });
    Label2 = platform::makeLabel(PanelBg, "Label2", "티보로 타이머 알림", QColor(0, 0, 255),
        { QPoint(64, 16), QSize() }, baseFont());
    Image2 = makeImage(PanelBg, "Image2", noticepictures::alarmClock(ratio), { 204, 10 });
    Image1->setAccessibleName(QStringLiteral("깃발"));
    Image2->setAccessibleName(QStringLiteral("자명종 시계"));

    dxButton1 = platform::makeButton(PanelBg, "dxButton1", "확인", { 232, 8, 49, 33 });
    connect(dxButton1, &TdxButton::clicked, this, &TFormMsg::dxButton1Click);
    // Has the keyboard whenever the window has it.
    dxButton1->setFocus();

    Label1 = platform::makeLabel(PanelBg, "Label1", "타이머 시간이 되었습니다.",
        QColor(128, 0, 128), { QPoint(48, 40), QSize() }, baseFont());
    // Presses on the text belong to the text, not to the panel behind it.
    for (QLabel *label : { Label1, Label2 })
        label->setAttribute(Qt::WA_NoMousePropagation);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TFormMsg::Timer1Timer);

    // Runs on the event loop, so that the countdown's tick that opens the window goes on.
    m_slideIn = new QVariantAnimation(this);
    m_slideIn->setObjectName(QStringLiteral("SlideIn"));
    m_slideIn->setDuration(slideMs);
    m_slideIn->setStartValue(1);
    m_slideIn->setEndValue(height());
    connect(m_slideIn, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &rows) { showRisen(rows.toInt()); });
    connect(m_slideIn, &QVariantAnimation::finished, this, [this] { raise(); });

    // What a screen reader says when the window appears, before the message inside it.
    setAccessibleName(Label2->text());
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

bool TFormMsg::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        takeKeyboard();
        [[fallthrough]];
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
        m_userTime = quint32(static_cast<QInputEvent *>(event)->timestamp());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormMsg::takeKeyboard()
{
    // It appeared without the keyboard; a click is the cook asking for it, so that Enter or
    // Space can press "확인".
    activateWindow();
    dxButton1->setFocus(Qt::MouseFocusReason);
}

void TFormMsg::FormCreate()
{
    m_place = notice::topLeft(platform::workArea(), GState.MsgWindowPosition);
    BlinkOn = false;
    showRisen(1);
    Timer1->start();
    GState.MsgWindowOpen = true;
}

void TFormMsg::showRisen(int rows)
{
    move(m_place.x(), m_place.y() + height() - rows);
    if (rows >= height())
        clearMask();
    else
        setMask(QRegion(0, 0, width(), rows));
}

void TFormMsg::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    // Only the innermost menu is asked to close; refused, Qt leaves the others open too.
    const MenuKeeper keeper(QApplication::activePopupWidget());
    QWidget::setVisible(true);
}

void TFormMsg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormMsg::FormShow()
{
    raise();
    if (m_slideIn->state() == QAbstractAnimation::Stopped && m_slideIn->currentTime() == 0)
        m_slideIn->start();
}

void TFormMsg::Timer1Timer()
{
    BlinkOn = !BlinkOn;
    static_cast<BackgroundPanel *>(PanelBg)->setColor(BlinkOn ? white : yellow);
}

void TFormMsg::dxButton1Click()
{
    close();
}

void TFormMsg::keyPressEvent(QKeyEvent *event)
{
    m_userTime = quint32(event->timestamp());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        dxButton1->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFormMsg::closeEvent(QCloseEvent *event)
{
    // The keyboard leaves first and the notice goes after it. A window manager gives the keyboard
    // of a window that goes to a window of its own choosing, and xfwm4 and mutter choose the
    // strip; asked only after the notice has gone, they may still be choosing, and win.
    if (m_keyboardReturn->giveBack(m_userTime, [this] { close(); })) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFormMsg::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFormMsg::FormDestroy()
{
    GState.MsgWindowOpen = false;
}

void TFormMsg::PanelBgMouseDown(QMouseEvent *event)
{
    // A drag during the slide would fight it: the window first takes its place.
    if (m_slideIn->state() == QAbstractAnimation::Running)
        m_slideIn->setCurrentTime(m_slideIn->duration());
    platform::startWindowDrag(PanelBg, event);
}
