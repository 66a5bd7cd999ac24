#include "alarm/formmsg.h"
#include "alarm/noticepictures.h"
#include "alarm/noticeplacement.h"
#include "app/cmain.h"
#include "app/notices.h"
#include "countdown/countdownengine.h"
#include "countdown/formmaintimer.h"
#include "platform/messagebox.h"
#include "platform/tdxbutton.h"
#include "platform/timage.h"
#include "platform/workarea.h"
#include "settings/gstate.h"
#include "support/accessiblenames.h"
#include "support/freshglobals.h"
#include "support/heardnames.h"
#include "support/messageboxrecorder.h"
#include "support/nextmodal.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
// Private Qt, for keyboardToAnotherProgram and isWindowBlocked below.
#include <qpa/qwindowsysteminterface.h>

namespace {

const QColor yellow(255, 255, 0);

// The notices on the screen, in no particular order.
QList<TFormMsg *> openNotices()
{
    QList<TFormMsg *> found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *notice = qobject_cast<TFormMsg *>(window);
        if (notice && notice->isVisible())
            found.append(notice);
    }
    return found;
}
const QColor white(255, 255, 255);

class NoticeFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override { owner.reset(); }
    // Made as the countdown makes it: owned by the strip, shown without waiting.
    TFormMsg *open()
    {
        auto *notice = new TFormMsg(owner.get());
        notice->show();
        return notice;
    }
    TFormMsg *openInPlace()
    {
        TFormMsg *notice = open();
        finishSlide(notice);
        return notice;
    }
    static void finishSlide(TFormMsg *notice)
    {
        auto *slide = notice->findChild<QVariantAnimation *>(QStringLiteral("SlideIn"));
        slide->setCurrentTime(slide->duration());
    }
    static void freeClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A notice that holds the keyboard goes once the keyboard has left it.
    static bool gone(const QPointer<TFormMsg> &notice)
    {
        return QTest::qWaitFor(
            [&] {
                freeClosed();
                return notice.isNull();
            },
            1000);
    }
    template<typename T> static T *child(const QWidget *notice, const char *name)
    {
        return notice->findChild<T *>(QString::fromLatin1(name));
    }
    static QColor panelColor(TFormMsg *notice)
    {
        return notice->grab().toImage().pixelColor(150, 66);
    }

    QTemporaryDir folder;
    FreshGlobals globals { folder.path().toStdString() };
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

// Text and pictures are anti-aliased: count the pixels of an area that look like a colour.
int count(const QImage &image, const QRect &area, const std::function<bool(QColor)> &looksLike)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += looksLike(image.pixelColor(x, y));
    }
    return n;
}

std::function<bool(QColor)> near(const QColor &color, int tolerance = 25)
{
    return [=](QColor c) {
        return std::abs(c.red() - color.red()) < tolerance
            && std::abs(c.green() - color.green()) < tolerance
            && std::abs(c.blue() - color.blue()) < tolerance;
    };
}

// Stronger than the yellow or white ground shows through anti-aliasing.
bool bluish(QColor c)
{
    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
}
bool purplish(QColor c)
{
    return c.red() > 80 && c.red() < 180 && c.green() < 80 && c.blue() > 80 && c.blue() < 180;
}
bool olive(QColor c)
{
    return c.red() > 100 && c.red() < 180 && c.green() > 100 && c.green() < 180 && c.blue() < 60;
}

} // namespace

TEST_F(NoticeFixture, ControlsHaveTheirNamesPlacesAndTexts)
{
    TFormMsg *notice = open();
    EXPECT_EQ(notice->objectName(), QStringLiteral("FormMsg"));
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("메시지 창"));
    EXPECT_EQ(notice->size(), QSize(295, 74));
    EXPECT_TRUE(notice->isWindow());
    const Qt::WindowFlags flags = notice->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    // It appears without the keyboard, yet takes it when the cook switches to it.
    EXPECT_FALSE(flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_ShowWithoutActivating));

    struct Expected {
        const char *name;
        QRect geometry;
    };
    const Expected expected[] = {
        { "Panel1", { 0, 0, 295, 74 } },
        { "PanelBg", { 3, 3, 289, 68 } },
        { "Image1", { 12, 10, 30, 26 } },
        { "Image2", { 204, 10, 26, 32 } },
        { "dxButton1", { 232, 8, 49, 33 } },
    };
    for (const Expected &e : expected) {
        auto *widget = child<QWidget>(notice, e.name);
        ASSERT_NE(widget, nullptr) << e.name;
        EXPECT_EQ(widget->geometry(), e.geometry) << e.name;
    }
    QWidget *background = child<QWidget>(notice, "PanelBg");
    EXPECT_EQ(background->parentWidget(), child<QWidget>(notice, "Panel1"));
    for (const char *name : { "Image1", "Image2", "dxButton1", "Label1", "Label2" })
        EXPECT_EQ(child<QWidget>(notice, name)->parentWidget(), background) << name;

    // The labels fit their text, in the window's font, in blue and purple.
    const struct {
        const char *name, *text;
        QPoint place;
        QColor color;
    } labels[] = {
        { "Label2", "티보로 타이머 알림", { 64, 16 }, QColor(0, 0, 255) },
        { "Label1", "타이머 시간이 되었습니다.", { 48, 40 }, QColor(128, 0, 128) },
    };
    for (const auto &l : labels) {
        auto *label = child<QLabel>(notice, l.name);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
        EXPECT_EQ(label->pos(), l.place) << l.name;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << l.name;
        EXPECT_EQ(label->font().pixelSize(), 12);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), l.color) << l.name;
        EXPECT_FALSE(label->autoFillBackground()) << l.name;
    }
    auto *button = child<TdxButton>(notice, "dxButton1");
    EXPECT_EQ(button->text(), QStringLiteral("확인"));
    EXPECT_EQ(button->font().family(), QStringLiteral("NanumGothic"));

    auto *timer = child<QTimer>(notice, "Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(NoticeFixture, ColoursAndPicturesOnScreen)
{
    TFormMsg *notice = openInPlace();
    const QImage image = notice->grab().toImage();
    ASSERT_EQ(image.size(), QSize(295, 74));
    const QPalette palette = notice->palette();

    // The sunken edge, the band of the title bar's colour, the double raised bevel, the ground.
    const struct {
        QPalette::ColorRole role;
        std::initializer_list<QPoint> at;
    } edges[] = {
        { QPalette::Dark,
            { { 0, 30 }, { 150, 0 }, { 290, 30 }, { 291, 30 }, { 150, 69 }, { 150, 70 } } },
        { QPalette::Shadow, { { 1, 30 }, { 150, 1 } } },
        { QPalette::Highlight, { { 2, 30 }, { 292, 30 }, { 150, 2 }, { 150, 71 } } },
        { QPalette::Midlight, { { 293, 30 }, { 150, 72 } } },
        { QPalette::Light,
            { { 294, 30 }, { 150, 73 }, { 3, 30 }, { 4, 30 }, { 150, 3 }, { 150, 4 } } },
    };
    for (const auto &edge : edges) {
        for (const QPoint at : edge.at)
            EXPECT_EQ(image.pixel(at), palette.color(QPalette::Active, edge.role).rgb())
                << edge.role << " at " << at.x() << "," << at.y();
    }
    EXPECT_EQ(image.pixelColor(5, 5), yellow);
    EXPECT_EQ(image.pixelColor(150, 66), yellow);

    // The panel's origin in the window is 3, 3.
    const QPoint bg(3, 3);
    const QRect title(QPoint(64, 16) + bg, QSize(110, 14));
    const QRect message(QPoint(48, 40) + bg, QSize(150, 14));
    EXPECT_GT(count(image, title, bluish), 60);
    EXPECT_EQ(count(image, title, purplish), 0);
    EXPECT_GT(count(image, message, purplish), 60);
    EXPECT_EQ(count(image, message, bluish), 0);

    // The flag's quarters, each in its own quarter of the picture, and the ground left out.
    const QRect flag(QPoint(12, 10) + bg, QSize(30, 26));
    const struct {
        QRect area;
        QColor color;
    } quarters[] = {
        { { flag.x() + 6, flag.y() + 3, 11, 9 }, QColor(230, 30, 30) },
        { { flag.x() + 17, flag.y() + 3, 11, 9 }, QColor(20, 170, 50) },
        { { flag.x() + 6, flag.y() + 12, 11, 9 }, QColor(30, 70, 220) },
        { { flag.x() + 17, flag.y() + 12, 11, 9 }, QColor(250, 210, 0) },
    };
    for (const auto &q : quarters)
        EXPECT_GT(count(image, q.area, near(q.color)), 25) << q.color.name().toStdString();
    EXPECT_EQ(image.pixelColor(flag.bottomRight()), yellow);

    // The clock: white dial, blue marks, yellow bells, black outline, ground left out.
    const QRect clock(QPoint(204, 10) + bg, QSize(26, 32));
    EXPECT_GT(count(image, clock.adjusted(6, 12, -6, -8), near(white)), 20);
    EXPECT_GT(count(image, clock, bluish), 12);
    EXPECT_GT(count(image, clock.adjusted(0, 0, 0, -22), olive), 10);
    EXPECT_GT(count(image, clock, near(Qt::black, 40)), 40);
    EXPECT_EQ(image.pixelColor(clock.topLeft()), yellow);
    EXPECT_EQ(image.pixelColor(clock.bottomLeft() + QPoint(12, 0)), yellow);
}

TEST_F(NoticeFixture, PicturesStayCrispAtTwiceThePixels)
{
    const QPixmap flag = noticepictures::emblem(2);
    const QPixmap clock = noticepictures::alarmClock(2);
    EXPECT_EQ(flag.size(), QSize(60, 52));
    EXPECT_EQ(flag.deviceIndependentSize(), QSizeF(30, 26));
    EXPECT_EQ(clock.size(), QSize(52, 64));
    EXPECT_EQ(clock.deviceIndependentSize(), QSizeF(26, 32));
    EXPECT_EQ(clock.toImage().pixelColor(0, 63).alpha(), 0);
}

TEST_F(NoticeFixture, SlidesUpIntoItsCornerWithoutHoldingTheCaller)
{
    const QRect area = platform::workArea();
    for (const int32_t corner : { 0, 1, 2 }) {
        GState.MsgWindowPosition = corner;
        TFormMsg *notice = open();
        const QPoint place = notice::topLeft(area, corner);
        auto *slide = notice->findChild<QVariantAnimation *>(QStringLiteral("SlideIn"));
        ASSERT_NE(slide, nullptr);
        // Back from the call with the slide still to come.
        EXPECT_EQ(slide->state(), QAbstractAnimation::Running);
        EXPECT_EQ(slide->duration(), 200);
        EXPECT_TRUE(GState.MsgWindowOpen);
        EXPECT_TRUE(notice->isVisible());

        // Only the top rows show, rising from the work area's bottom edge.
        for (const int ms : { 0, 100 }) {
            slide->setCurrentTime(ms);
            const int rows = slide->currentValue().toInt();
            EXPECT_LT(rows, 74);
            EXPECT_EQ(notice->pos(), place + QPoint(0, 74 - rows)) << ms;
            EXPECT_EQ(notice->mask(), QRegion(0, 0, 295, rows)) << ms;
        }
        EXPECT_GT(slide->currentValue().toInt(), 20);
        slide->setCurrentTime(200);
        EXPECT_EQ(slide->state(), QAbstractAnimation::Stopped);
        EXPECT_EQ(notice->geometry(), QRect(place, QSize(295, 74))) << corner;
        EXPECT_EQ(notice->geometry().bottom(), area.bottom());
        EXPECT_TRUE(notice->mask().isEmpty());
        notice->close();
    }
}

TEST_F(NoticeFixture, BlinksYellowWhiteWithOnePhaseForAllWindows)
{
    TFormMsg *first = openInPlace();
    EXPECT_FALSE(BlinkOn);
    EXPECT_EQ(panelColor(first), yellow);
    first->Timer1Timer();
    EXPECT_TRUE(BlinkOn);
    EXPECT_EQ(panelColor(first), white);
    first->Timer1Timer();
    EXPECT_EQ(panelColor(first), yellow);
    first->Timer1Timer();
    EXPECT_EQ(panelColor(first), white);

    // A new window resets the phase; each tick of either flips it for both.
    TFormMsg *second = openInPlace();
    EXPECT_FALSE(BlinkOn);
    EXPECT_EQ(panelColor(second), yellow);
    second->Timer1Timer();
    EXPECT_EQ(panelColor(second), white);
    first->Timer1Timer();
    EXPECT_FALSE(BlinkOn);
    EXPECT_EQ(panelColor(first), yellow);
    EXPECT_EQ(panelColor(second), white); // its own colour changes only on its own tick
    second->Timer1Timer();
    EXPECT_EQ(panelColor(second), white);

    // The labels and pictures show the panel behind them.
    const QImage image = second->grab().toImage();
    EXPECT_EQ(image.pixelColor(3 + 12, 3 + 10 + 25), white);
    const QRect text = second->findChild<QLabel *>(QStringLiteral("Label2"))->geometry();
    EXPECT_GT(count(image, text.translated(3, 3), near(white)), text.width() * text.height() / 2);
}

TEST_F(NoticeFixture, EveryCloseFreesItAndClearsTheOpenFlag)
{
    QPointer<TFormMsg> first = open();
    QPointer<TFormMsg> second = open();
    EXPECT_TRUE(GState.MsgWindowOpen);

    // The older one closed first clears the flag while the newer one stays.
    QTest::mouseClick(child<TdxButton>(first, "dxButton1"), Qt::LeftButton);
    freeClosed();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(GState.MsgWindowOpen);
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());

    // A close from outside, as the window manager sends it, frees it too.
    QPointer<TFormMsg> third = open();
    EXPECT_TRUE(GState.MsgWindowOpen);
    third->windowHandle()->close();
    freeClosed();
    EXPECT_TRUE(third.isNull());
    EXPECT_FALSE(GState.MsgWindowOpen);

    // The owner takes the rest with it.
    GState.MsgWindowOpen = true;
    owner.reset();
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(GState.MsgWindowOpen);
}

TEST_F(NoticeFixture, AnyButtonOnTheBackgroundDragsButNotOnItsControls)
{
    TFormMsg *notice = openInPlace();
    const auto dragOn = [&](const char *name, Qt::MouseButton button, QPoint at) {
        QWidget *target = child<QWidget>(notice, name);
        const QPoint before = notice->pos();
        QTest::mousePress(target, button, {}, at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, -20)),
            target->mapToGlobal(QPointF(at + QPoint(30, -20))), Qt::NoButton, button, {});
        QApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, button, {}, at + QPoint(30, -20));
        return notice->pos() - before;
    };
    for (const Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton })
        EXPECT_EQ(dragOn("PanelBg", button, { 150, 60 }), QPoint(30, -20)) << button;
    for (const char *name : { "Label1", "Label2", "Image1", "Image2" })
        EXPECT_EQ(dragOn(name, Qt::RightButton, { 5, 5 }), QPoint(0, 0)) << name;
}

TEST_F(NoticeFixture, ADragDuringTheSlideStartsFromTheFinalPlace)
{
    TFormMsg *notice = open();
    const QPoint place = notice::topLeft(platform::workArea(), 0);
    QTest::mousePress(child<QWidget>(notice, "PanelBg"), Qt::RightButton, {}, { 150, 60 });
    EXPECT_EQ(notice->pos(), place);
    EXPECT_TRUE(notice->mask().isEmpty());
    QTest::mouseRelease(child<QWidget>(notice, "PanelBg"), Qt::RightButton, {}, { 150, 60 });
}

namespace {

class StripFixture : public NoticeFixture {
protected:
    void TearDown() override
    {
        strip.reset();
        NoticeFixture::TearDown();
    }
    static QList<TFormMsg *> notices() { return openNotices(); }
    void reachTimeUp()
    {
        strip->StartCountdown(1);
        strip->Timer1Timer();
        strip->Timer1Timer();
    }

    MessageBoxRecorder boxes;
    std::unique_ptr<TFormMainTimer> strip;
};

} // namespace

TEST_F(StripFixture, EveryTimeUpOpensOneNoticeOwnedByTheStrip)
{
    strip = std::make_unique<TFormMainTimer>();
    FormMainTimer = strip.get();
    ASSERT_TRUE(GState.ShowMsgWindow); // the default of a missing settings file
    reachTimeUp();
    ASSERT_EQ(notices().size(), 1);
    EXPECT_TRUE(notices()[0]->isVisible());
    EXPECT_TRUE(GState.MsgWindowOpen);
    for (int i = 0; i < 10; ++i)
        strip->Timer1Timer();
    EXPECT_EQ(notices().size(), 1);

    reachTimeUp(); // the earlier one is still open
    EXPECT_EQ(notices().size(), 2);

    GState.ShowMsgWindow = false;
    reachTimeUp();
    EXPECT_EQ(notices().size(), 2);

    // Ending the program takes the open notices with it.
    QPointer<TFormMsg> left = notices()[0];
    strip.reset();
    FormMainTimer = nullptr;
    EXPECT_TRUE(left.isNull());
    EXPECT_FALSE(GState.MsgWindowOpen);
}

TEST_F(NoticeFixture, ReplaysOnlyWhileANoticeIsOpenAndReplaysAreOn)
{
    int plays = 0;
    CountdownOutputs outputs;
    outputs.playAlarm = [&](const std::string &) { ++plays; };
    outputs.openNotification = [this] { open(); };
    CountdownEngine engine(outputs, GState);
    GState.ShowMsgWindow = true;
    GState.ReplaySound = true;
    engine.StartCountdown(1);
    engine.Timer1Timer();
    engine.Timer1Timer();
    ASSERT_EQ(plays, 1);
    const QList<TFormMsg *> notices = openNotices();
    ASSERT_EQ(notices.size(), 1);

    const auto ticks = [&](int count) {
        for (int i = 0; i < count; ++i)
            engine.Timer1Timer();
    };
    ticks(59);
    EXPECT_EQ(plays, 1);
    ticks(1);
    EXPECT_EQ(plays, 2); // 30 seconds after time-up

    GState.ReplaySound = false;
    ticks(60);
    EXPECT_EQ(plays, 2);
    GState.ReplaySound = true;
    ticks(60);
    EXPECT_EQ(plays, 3);

    QTest::mouseClick(child<TdxButton>(notices[0], "dxButton1"), Qt::LeftButton);
    freeClosed();
    ticks(120);
    EXPECT_EQ(plays, 3);
}

TEST_F(NoticeFixture, EveryControlHasAnAccessibleName)
{
    expectAccessibleNames(open(),
        {
            { "Image1", "깃발" },
            { "Label2", "티보로 타이머 알림" },
            { "Image2", "자명종 시계" },
            { "dxButton1", "확인" },
            { "Label1", "타이머 시간이 되었습니다." },
        });
}

// That it takes no keyboard as it appears shows only under a window manager (the X stage):
// here every window shown is made active.
TEST_F(NoticeFixture, AClickGivesTheKeyboardToItsButtonForEnterAndSpace)
{
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space }) {
        QPointer<TFormMsg> notice = openInPlace();
        QTest::mouseClick(notice->windowHandle(), Qt::LeftButton, {}, { 3 + 150, 3 + 60 });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == notice->windowHandle(); }, 1000))
            << key;
        QTest::keyClick(QGuiApplication::focusWindow(), key);
        EXPECT_TRUE(gone(notice)) << key;
        EXPECT_FALSE(GState.MsgWindowOpen) << key;
    }
}

TEST_F(NoticeFixture, AReaderHearsANotificationAppearNamedByItsTitleWithTheMessageOnce)
{
    auto *notice = new TFormMsg(owner.get());
    HeardNames reader(notice, QAccessible::ObjectShow);
    notice->show();
    EXPECT_EQ(reader.heard(), QStringList { QStringLiteral("티보로 타이머 알림") });
    // The message is read from the label inside; a description would say it a second time.
    EXPECT_EQ(reader.heardDescriptions(), QStringList { QString() });

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Notification);
    const struct {
        const char *name;
        QAccessible::Role role;
    } controls[] = {
        { "Label1", QAccessible::StaticText },
        { "Image1", QAccessible::Graphic },
        { "Image2", QAccessible::Graphic },
        { "dxButton1", QAccessible::Button },
    };
    for (const auto &control : controls) {
        QAccessibleInterface *part
            = QAccessible::queryAccessibleInterface(child<QWidget>(notice, control.name));
        ASSERT_NE(part, nullptr) << control.name;
        EXPECT_EQ(part->role(), control.role) << control.name;
    }
}

// Everything here runs as the window system delivers it; the offscreen platform makes every
// window it shows active, so the notice is given the keyboard as the window manager would.
class NoticeKeyboardFixture : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        owner->setWindowTitle(QStringLiteral("strip"));
        owner->show();
        activate(owner.get());
    }
    static bool activate(QWidget *window)
    {
        window->activateWindow();
        return hasKeyboard(window);
    }
    static bool hasKeyboard(QWidget *window)
    {
        return QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 1000);
    }
    // Opens a notice, switches to it and closes it with the key.
    void closeWithKey(Qt::Key key)
    {
        QPointer<TFormMsg> notice = openInPlace();
        ASSERT_TRUE(activate(notice)) << key;
        QTest::keyClick(QGuiApplication::focusWindow(), key);
        EXPECT_TRUE(gone(notice)) << key;
        EXPECT_FALSE(GState.MsgWindowOpen) << key;
    }
};

TEST_F(NoticeKeyboardFixture, ReturnSpaceAndEscapePressOkAndTheKeyboardGoesBack)
{
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape }) {
        closeWithKey(key);
        EXPECT_TRUE(hasKeyboard(owner.get())) << key;
    }
}

TEST_F(NoticeKeyboardFixture, TheKeyboardGoesToTheOpenDialogNotToTheWindowItBlocks)
{
    QDialog dialog(owner.get());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    ASSERT_TRUE(activate(&dialog));
    closeWithKey(Qt::Key_Escape);
    EXPECT_TRUE(hasKeyboard(&dialog));
}

// The cook is in the strip's menu as the time runs out: the menu stays open and keeps the keys,
// and closes as usual afterwards.
TEST_F(NoticeKeyboardFixture, AMenuOpenAtTimeUpStaysOpenWithTheKeyboard)
{
    QMenu menu(owner.get());
    QAction *first = menu.addAction(QStringLiteral("타이머 설정"));
    QAction *second = menu.addAction(QStringLiteral("옵션..."));
    bool chosen = false;
    QObject::connect(second, &QAction::triggered, [&] { chosen = true; });
    menu.popup(owner->mapToGlobal(QPoint(0, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(first);

    QPointer<TFormMsg> notice = openInPlace();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), &menu);

    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(notice->isVisible());

    menu.popup(owner->mapToGlobal(QPoint(0, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(menu.close()); // refused only while a notice shows
}

// A window manager gives the keyboard of a window that goes to a window of its own choosing: the
// notice must have handed it on before it goes, or the manager may choose the blocked strip.
TEST_F(NoticeKeyboardFixture, TheKeyboardHasMovedOnBeforeTheNoticeGoes)
{
    struct KeyboardAtHide : QObject {
        QWindow *seen = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide && !seen)
                seen = QGuiApplication::focusWindow();
            return false;
        }
    };
    for (const bool withDialog : { false, true }) {
        QDialog dialog(owner.get());
        dialog.setWindowModality(Qt::WindowModal);
        if (withDialog) {
            dialog.show();
            ASSERT_TRUE(activate(&dialog));
        }
        QPointer<TFormMsg> notice = openInPlace();
        ASSERT_TRUE(activate(notice)) << withDialog;
        KeyboardAtHide atHide;
        notice->installEventFilter(&atHide);
        QTest::keyClick(notice->windowHandle(), Qt::Key_Return);
        ASSERT_TRUE(gone(notice)) << withDialog;
        QWidget *expected = withDialog ? static_cast<QWidget *>(&dialog) : owner.get();
        EXPECT_EQ(atHide.seen, expected->windowHandle()) << withDialog;
    }
}

// Private Qt: no public call tells the program that another program took the keyboard. The call
// was renamed after Qt 6.4.
template<typename WindowSystem = QWindowSystemInterface> void keyboardToAnotherProgram()
{
    if constexpr (requires { WindowSystem::handleFocusWindowChanged(nullptr); })
        WindowSystem::handleFocusWindowChanged(nullptr);
    else
        WindowSystem::handleWindowActivated(nullptr);
}

TEST_F(NoticeKeyboardFixture, AKeyboardThatCameFromAnotherProgramIsNotTakenForTheStrip)
{
    keyboardToAnotherProgram();
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, 1000));
    closeWithKey(Qt::Key_Return);
    // Whatever the close set off has come through.
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
}

// Time runs out while a dialog or a box is open: the notice still moves and closes, and the
// strip stays blocked by what is open. Everything reaches the windows as the window system
// delivers it, where a modal window blocks.
TEST_F(StripFixture, ANoticeUnderAnyDialogOrBoxStillAnswers)
{
    strip = std::make_unique<TFormMainTimer>();
    FormMainTimer = strip.get();
    platform::setMessageBoxOwner(strip.get());
    strip->show();
    const struct {
        const char *what;
        std::function<void()> open;
    } cases[] = {
        { "타이머 설정", [this] { strip->N1Click(); } },
        { "옵션...", [this] { strip->N3Click(); } },
        { "프로그램 정보", [this] { strip->N5Click(); } },
        { "알림",
            [] {
                platform::setMessageBoxSeam({}); // a real box; the recorder ends with the test
                ShowNotice("시간을 선택해야 타이머를 시작할 수 있습니다.", MB_ICONINFORMATION);
            } },
    };
    for (const auto &c : cases) {
        bool checked = false;
        const auto underTheDialog = [&] {
            reachTimeUp();
            ASSERT_EQ(notices().size(), 1) << c.what;
            QPointer<TFormMsg> notice = notices()[0];
            finishSlide(notice);
            QWindow *window = notice->windowHandle();
            // Private Qt: no public call tells whether a modal window blocks a window.
            const auto *blocker = QGuiApplicationPrivate::instance();
            EXPECT_TRUE(blocker->isWindowBlocked(strip->windowHandle())) << c.what;
            EXPECT_FALSE(blocker->isWindowBlocked(window)) << c.what;

            const QPoint before = notice->pos();
            const QPoint grip(3 + 150, 3 + 60);
            QTest::mousePress(window, Qt::LeftButton, {}, grip);
            QTest::mouseMove(window, grip + QPoint(30, -20));
            QTest::mouseRelease(window, Qt::LeftButton, {}, grip); // the window came along
            EXPECT_EQ(notice->pos() - before, QPoint(30, -20)) << c.what;

            QTest::mouseClick(window, Qt::LeftButton, {}, { 3 + 232 + 24, 3 + 8 + 16 });
            EXPECT_TRUE(gone(notice)) << c.what;
            EXPECT_TRUE(notices().isEmpty()) << c.what;
            EXPECT_FALSE(GState.MsgWindowOpen) << c.what;
            checked = true;
        };
        NextModal<> modal([&](QWidget &shown) {
            underTheDialog();
            for (TFormMsg *notice : notices())
                delete notice;
            shown.close();
        });
        c.open();
        EXPECT_TRUE(modal.answered()) << c.what;
        EXPECT_TRUE(checked) << c.what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    }
}
