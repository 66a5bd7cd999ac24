#include "countdown/formmaintimer.h"

#include "alarm/formmsg.h"
#include "app/cmain.h"
#include "app/errordisplay.h"
#include "app/notices.h"
#include "countdown/digitstrip.h"
#include "countdown/placement.h"
#include "countdown/timetext.h"
#include "dialogs/formabout.h"
#include "dialogs/formoption.h"
#include "platform/activewindows.h"
#include "platform/announcement.h"
#include "platform/controls.h"
#include "platform/executablefolder.h"
#include "platform/fonts.h"
#include "platform/tdxbutton.h"
#include "platform/tdxtoolbutton.h"
#include "platform/timage.h"
#include "platform/windowdrag.h"
#include "platform/windowmanager.h"
#include "platform/workarea.h"
#include "select/formselecttime.h"
#include "settings/gstate.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TFormMainTimer *FormMainTimer = nullptr;

namespace {

QWidget *makePanel(QWidget *parent, const char *name, const QColor &color, const QRect &geometry)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

QString spoken(int32_t seconds)
{
    return QString::fromStdString(spokenTimeText(seconds));
}

// The strip tells a screen reader the time left and the start value when asked, and nothing
// while it counts. The glyph store is never shown, so it is not there for a reader either.
class StripAccessible : public QAccessibleWidget {
public:
    explicit StripAccessible(TFormMainTimer *strip)
        : QAccessibleWidget(strip, QAccessible::Window)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return static_cast<const TFormMainTimer *>(widget())->spokenTimes();
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return int(shownControls().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList controls = shownControls();
        return index >= 0 && index < controls.size()
            ? QAccessible::queryAccessibleInterface(controls.at(index))
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(shownControls().indexOf(child->object())) : -1;
    }

private:
    QWidgetList shownControls() const
    {
        QWidgetList controls;
        for (QObject *object : widget()->children()) {
            QWidget *control = qobject_cast<QWidget *>(object);
            if (control && !control->isWindow() && !control->isHidden())
                controls.append(control);
        }
        return controls;
    }
};

QAccessibleInterface *stripAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TFormMainTimer"))
        return new StripAccessible(static_cast<TFormMainTimer *>(object));
    return nullptr;
}

} // namespace

TFormMainTimer::TFormMainTimer(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_countdown(GState, this)
{
    static const bool readable = (QAccessible::installFactory(stripAccessible), true);
    Q_UNUSED(readable);
    buildLayout();
    connectCountdown();
    // A window that stays above all others is of little use left behind on another workspace.
    platform::showOnEveryWorkspace(this);
    platform::forwardToBlockingDialog(this);
    // Relative names, the default alarm sound above all, are looked up beside the executable.
    QDir::setCurrent(QFile::decodeName(platform::executableFolder().c_str()));
    FormCreate();
}

TFormMainTimer::~TFormMainTimer()
{
    FormDestroy();
}

void TFormMainTimer::buildLayout()
{
    setObjectName(QStringLiteral("FormMainTimer"));
    setWindowTitle(QString::fromUtf8(applicationTitle));
    setFont(baseFont());
    resize(346, 117);
    // Takes the keyboard when activated or clicked, so that its menu opens from the keyboard;
    // Tab goes on to the buttons.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();

    PanelBack = makePanel(this, "PanelBack", QColor(192, 192, 192), { 0, 0, 174, 35 });
    PanelBg = makePanel(PanelBack, "PanelBg", QColor(128, 128, 128), { 1, 1, 172, 33 });

    ImageTimer = new TImage(PanelBg);
    ImageTimer->setObjectName(QStringLiteral("ImageTimer"));
    ImageTimer->setGeometry(2, 3, digitstrip::width, digitstrip::height);
    ImageTimer->installEventFilter(this);
    ImageTimer->setSpokenName([this] { return spoken(m_countdown.state().RemainSeconds); });

    LStdTime = platform::makeLabel(
        PanelBg, "LStdTime", "00:00", QColor(255, 255, 0), { 104, 4, 28, 12 }, baseFont());
    Label2 = platform::makeLabel(
        PanelBg, "Label2", "Timer", QColor(255, 255, 255), { 136, 18, 33, 12 }, baseFont());

    dxButton1 = platform::makeButton(PanelBg, "dxButton1", "Stop", { 102, 15, 33, 17 });
    dxButton1->setFont(formFont("돋움", 11));
    // Reached by Tab; a click leaves the keyboard with the strip.
    dxButton1->setFocusPolicy(Qt::TabFocus);
    connect(dxButton1, &TdxButton::clicked, this, &TFormMainTimer::dxButton1Click);
    m_told = new Announcement(this);
    m_told->setObjectName(QStringLiteral("Told"));

    dxToolButton2 = new TdxToolButton(PanelBg);
    dxToolButton2->setObjectName(QStringLiteral("dxToolButton2"));
    dxToolButton2->setToolType(TdxToolButton::ToolType::ttMinimize);
    dxToolButton2->setColor(QColor(0, 255, 0));
    dxToolButton2->move(140, 1);
    connect(dxToolButton2, &TdxToolButton::clicked, this, &TFormMainTimer::dxToolButton2Click);

    dxToolButton1 = new TdxToolButton(PanelBg);
    dxToolButton1->setObjectName(QStringLiteral("dxToolButton1"));
    dxToolButton1->setColor(QColor(255, 0, 0));
    dxToolButton1->move(156, 1);
    connect(dxToolButton1, &TdxToolButton::clicked, this, &TFormMainTimer::dxToolButton1Click);

    // The glyphs live below the strip, where the window never shows them.
    digitstrip::createGlyphImages(this, qApp->devicePixelRatio());

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addItem
        = [this](const char *name, const char *caption, void (TFormMainTimer::*handler)()) {
              QAction *item = PopupMenu1->addAction(QString::fromUtf8(caption));
              item->setObjectName(QString::fromLatin1(name));
              connect(item, &QAction::triggered, this, handler);
          };
    const auto addSeparator = [this](const char *name) {
        PopupMenu1->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    addItem("N1", "타이머 설정", &TFormMainTimer::N1Click);
    addSeparator("N2");
    addItem("N3", "옵션...", &TFormMainTimer::N3Click);
    addSeparator("N4");
    addItem("N5", "프로그램 정보", &TFormMainTimer::N5Click);
    addItem("N6", "종료", &TFormMainTimer::N6Click);
}

void TFormMainTimer::connectCountdown()
{
    CMainObject.UseTimeGlyphs(&m_glyphs);
    connect(&m_countdown, &Countdown::startValueChanged, this, [this](int32_t seconds) {
        LStdTime->setText(QString::fromStdString(FormatTimeText(seconds)));
        LStdTime->setAccessibleName(QStringLiteral("시작 시간 ") + spoken(seconds));
    });
    connect(&m_countdown, &Countdown::remainTimeChanged, this,
        [this](int32_t seconds) { m_glyphs.drawTimeText(*ImageTimer, seconds); });
    connect(&m_countdown, &Countdown::colonChanged, this, [this](bool colon) {
        // Held, so that the blink reaches the screen in the tick's own pass of the event loop.
        ImageTimer->hold();
        DrawTimeChar(*ImageTimer, 2, colon ? ':' : ' ');
        ImageTimer->refresh();
    });
    connect(&m_countdown, &Countdown::alarmDue, this,
        [](const std::string &path) { CMainObject.PlayTimeDoneSound(path); });
    connect(&m_countdown, &Countdown::noticeDue, this, [this] {
        auto *notice = new TFormMsg(this);
        connect(notice, &QObject::destroyed, &m_countdown, &Countdown::noticeClosed);
        notice->show();
    });
}

void TFormMainTimer::FormCreate()
{
    CMainObject.LoadSettings();
    setFixedSize(PanelBack->size());

    QList<QRect> workAreas;
    for (const QScreen *screen : QGuiApplication::screens())
        workAreas.append(screen->availableGeometry());
    move(reachablePosition(GState.MainX, GState.MainY, size(), workAreas, platform::workArea()));

    StartCountdown(0);
}

void TFormMainTimer::FormDestroy()
{
    CMainObject.DropTimeGlyphs(&m_glyphs);
    // Only an end the user asked for may wait for a box; a signal or the session must not.
    runHandler([this] { CMainObject.SaveSettingsWithStripPlace(this); },
        m_endAskedByUser ? reportAndShow : reportOnStandardError);
}

void TFormMainTimer::StartCountdown(int32_t seconds)
{
    m_countdown.start(seconds);
}

void TFormMainTimer::StopCountdown()
{
    m_countdown.stop();
}

bool TFormMainTimer::IsCountdownRunning() const
{
    return m_countdown.isRunning();
}

void TFormMainTimer::DrawRemainTime()
{
    m_countdown.showRemainTime();
}

void TFormMainTimer::DrawTimeChar(TImage &image, int slot, char character)
{
    m_glyphs.drawTimeChar(image, slot, character);
}

void TFormMainTimer::Timer1Timer()
{
    m_countdown.tick();
}

void TFormMainTimer::ImageTimerMouseDown(QMouseEvent *event)
{
    platform::startWindowDrag(ImageTimer, event);
}

void TFormMainTimer::dxToolButton1Click()
{
    m_endAskedByUser = true;
    close();
}

void TFormMainTimer::dxToolButton2Click()
{
    showMinimized();
}

void TFormMainTimer::dxButton1Click()
{
    if (IsCountdownRunning()) {
        const int32_t left = m_countdown.state().RemainSeconds;
        StopCountdown();
        m_told->announce(QStringLiteral("타이머를 멈췄습니다. 남은 시간 ") + spoken(left));
        return;
    }
    ShowNotice("지금은 타이머가 동작중이 아닙니다. ^_^;\n\n타이머 동작중 멈출때만 사용합니다.",
        MB_ICONINFORMATION);
}

void TFormMainTimer::N1Click()
{
    int result = QDialog::Rejected;
    {
        TFormSelectTime dialog(this);
        result = dialog.exec();
    }
    if (result == QDialog::Accepted)
        StartCountdown(ChosenSeconds);
}

void TFormMainTimer::N3Click()
{
    // The dialog applies and saves its changes itself; its result says nothing.
    TFormOption dialog(this);
    // Replays switched on while a notice is open need the tick again.
    connect(&dialog, &TFormOption::settingsApplied, &m_countdown, &Countdown::settingsChanged);
    dialog.exec();
}

void TFormMainTimer::N5Click()
{
    TFormAbout dialog(this);
    dialog.exec();
}

void TFormMainTimer::N6Click()
{
    m_endAskedByUser = true;
    close();
}

void TFormMainTimer::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        popupMenuBelow();
        return;
    }
    popupMenu(event->globalPos());
}

void TFormMainTimer::keyPressEvent(QKeyEvent *event)
{
    // The Menu key arrives as a context menu event; Shift+F10 does not.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        popupMenuBelow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormMainTimer::popupMenuBelow()
{
    // The mouse may be anywhere; the strip's bottom left keeps the menu beside what it is for.
    // Near the bottom of the screen it opens above the strip rather than over it.
    QPoint place = mapToGlobal(QPoint(0, height()));
    const QScreen *shown = screen();
    const int menuHeight = PopupMenu1->sizeHint().height();
    if (shown && place.y() + menuHeight > shown->availableGeometry().bottom() + 1)
        place = mapToGlobal(QPoint(0, -menuHeight));
    popupMenu(place);
    // From the keyboard the first item is chosen, so that a reader says where the keyboard is.
    // Chosen once the menu has the keyboard: a reader hears the strip made active again as the
    // menu takes it, and would speak the strip last.
    m_chooseFirstItem = true;
    QWindow *menuWindow = PopupMenu1->windowHandle();
    if (menuWindow && QGuiApplication::focusWindow() != menuWindow)
        menuWindow->installEventFilter(this);
    else
        chooseFirstMenuItem();
}

void TFormMainTimer::popupMenu(const QPoint &globalPosition)
{
    m_chooseFirstItem = false;
    PopupMenu1->popup(globalPosition);
}

void TFormMainTimer::chooseFirstMenuItem()
{
    // After the activation that the menu's taking the keyboard sets off has been told.
    QTimer::singleShot(0, PopupMenu1, [this] {
        if (m_chooseFirstItem && PopupMenu1->isVisible() && !PopupMenu1->activeAction())
            PopupMenu1->setActiveAction(PopupMenu1->actions().value(0));
        m_chooseFirstItem = false;
    });
}

QString TFormMainTimer::spokenTimes() const
{
    return QStringLiteral("남은 시간 ") + spoken(m_countdown.state().RemainSeconds)
        + QStringLiteral(", 시작 시간 ") + spoken(m_countdown.startSeconds());
}

bool TFormMainTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (PopupMenu1 && watched == PopupMenu1->windowHandle()) {
        if (event->type() == QEvent::FocusIn && m_chooseFirstItem) {
            watched->removeEventFilter(this);
            chooseFirstMenuItem();
        }
        return false;
    }
    if (watched != ImageTimer)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressWindowPos = pos();
        ImageTimerMouseDown(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        // A right click that moved nothing asks for the menu.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
            && pos() == m_pressWindowPos)
            popupMenu(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::ContextMenu:
        // A mouse's menu comes with the release, once it is clear that no drag was meant.
        if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse)
            return true;
        return false;
    default:
        return false;
    }
}
