#include "alarm/formmsg.h"

#include "alarm/noticepictures.h"
#include "alarm/noticeplacement.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/notificationaccessible.h"
#include "platform/tdxbutton.h"
#include "platform/timage.h"
#include "platform/windowservices.h"
#include "settings/gstate.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>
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

} // namespace

TFormMsg::TFormMsg(QWidget *owner)
    // No parent window: a dialog blocks its owner and every window that hangs from it, and the
    // notice must answer under any dialog.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_keyboardBefore(QGuiApplication::focusWindow())
    , m_keyboardWasOurs(m_keyboardBefore)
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
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (!focused || focused != windowHandle()) {
            m_keyboardBefore = focused;
            m_keyboardWasOurs = focused;
        }
    });
    FormCreate();
}

TFormMsg::~TFormMsg()
{
    FormDestroy();
}

void TFormMsg::askForDesktopPlace()
{
    // Without a parent the desktop would count the notice as a program of its own.
    platform::leaveOutOfTaskbar(this);
    platform::showOnEveryWorkspace(this);
    // A window manager may stack a window that came without the keyboard below the active one,
    // the strip among them.
    platform::raiseWhenShown(this);
    platform::followOutsideWindows();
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
    if (event->type() == QEvent::MouseButtonPress)
        takeKeyboard();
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
    returnKeyboard();
    returnKeyboardOutside();
    FormClose();
    event->accept();
}

void TFormMsg::returnKeyboard()
{
    // Only a notice that holds the keyboard gives it away, and only to this program: a keyboard
    // that came from another program is left to the window manager to hand back.
    if (!isActiveWindow() || !m_keyboardWasOurs)
        return;
    // Once the notice is gone: a window manager gives the keyboard to a window of its own choice
    // as a window goes, and xfwm4 chooses the strip that the dialog blocks.
    QTimer::singleShot(0, qApp, [before = m_keyboardBefore] {
        // Never to a window that a dialog blocks: the dialog in front takes it.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->activateWindow();
        else if (before && before->isVisible())
            before->requestActivate();
    });
}

void TFormMsg::returnKeyboardOutside()
{
    // Likewise after the notice is gone: xfwm4 would choose the strip over the program the
    // cook was typing in.
    const WId outside = platform::lastOutsideWindow();
    if (isActiveWindow() && !m_keyboardWasOurs && outside)
        QTimer::singleShot(0, qApp, [outside] { platform::askToActivate(outside); });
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
