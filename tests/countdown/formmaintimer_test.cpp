/*
 * Drives the timer strip as a user, its timers, the platform and a screen reader would, then
 * compares pixels, texts, message boxes, the settings file and accessible names with what is
 * expected. A test that needs settings writes them first, because create() reads them while
 * building the window. Countdown time is moved by calling Timer1Timer by hand, two calls to one
 * second, so the results don't hang on the wall clock. Destroying the window is what saves
 * position and settings, so tests that read the file back reset the window first and then leave
 * its old reference alone. GState and CMainObject are program-wide, and the tests look at them
 * beside the window itself.
 */
#include "alarm/formmsg.h"
#include "app/cmain.h"
#include "countdown/digitstrip.h"
#include "countdown/formmaintimer.h"
#include "dialogs/formoption.h"
#include "platform/tdxbutton.h"
#include "platform/tdxcheckbox.h"
#include "platform/tdxtoolbutton.h"
#include "platform/timage.h"
#include "settings/gstate.h"
#include "settings/settingsfile.h"
#include "support/accessiblenames.h"
#include "support/heardnames.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxrecorder.h"
#include "support/nextmodal.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <tuple>

namespace {

// Adds to the base fixture a raw settings file, lookup of controls by object name and pixel
// comparison of the time display. The lookups go through the window pointer, so they are valid
// only between create() and window.reset().
class MainTimerFixture : public MainWindowFixture {
protected:
    QString settingsPath() const { return folder.filePath(QStringLiteral("TivoroTimer.ini")); }
    // Replaces the whole file, byte for byte: without text mode the line endings stay as the test
    // spells them. ASSERT_TRUE returns from this helper alone, so after a failed open the calling
    // test still runs on with its failure recorded.
    void writeSettings(const QByteArray &text)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A file that can't be opened gives an empty array, the same as an empty file; a test that
    // must tell them apart asks QFile::exists.
    QByteArray readSettings() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives null when no descendant has both this name and this type. Callers that use the result
    // at once count on the control being there.
    template<typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QImage shown() const { return child<TImage>("ImageTimer")->picture().toImage(); }
    // Draws the time on a separate image of the strip's size with glyphs taken from the same
    // window, so a comparison with shown() tests what was drawn and not which glyph pictures are
    // loaded.
    QImage expectedTime(int32_t seconds) const
    {
        TImage image;
        image.resize(digitstrip::width, digitstrip::height);
        digitstrip::GlyphStore(window.get()).drawTimeText(image, seconds);
        return image.picture().toImage();
    }

    // Collects the caption, text and flags of each message box, so a press that would stop at a
    // box runs through and can be checked afterwards.
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(MainTimerFixture, FirstStartWithoutSettingsStandsAt200By100ShowingZero)
{
    TFormMainTimer &w = create();
    EXPECT_EQ(w.geometry(), QRect(200, 100, 174, 35));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.windowType(), Qt::Window); // keeps its taskbar entry
    EXPECT_EQ(w.windowTitle(), QStringLiteral("티보로 타이머"));
    EXPECT_EQ(child<QLabel>("LStdTime")->text(), QStringLiteral("00:00"));
    EXPECT_EQ(shown(), expectedTime(0));
    EXPECT_FALSE(w.IsCountdownRunning());
    EXPECT_FALSE(QFile::exists(settingsPath())); // loading creates nothing
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainTimerFixture, ControlsHaveTheirNamesPlacesAndTexts)
{
    create();
    struct Expected {
        const char *name;
        QRect geometry;
    };
    // Places are relative to each control's parent. ImageTimer at (2, 3) inside PanelBg at (1, 1)
    // therefore appears at (3, 4) in the window. The glyph pictures start at y = 72, below the
    // 35-pixel-high strip, so they hold images without being seen.
    const Expected expected[] = {
        { "PanelBack", { 0, 0, 174, 35 } },
        { "PanelBg", { 1, 1, 172, 33 } },
        { "ImageTimer", { 2, 3, 97, 28 } },
        { "dxButton1", { 102, 15, 33, 17 } },
        { "dxToolButton2", { 140, 1, 15, 15 } },
        { "dxToolButton1", { 156, 1, 15, 15 } },
        { "Image0", { 8, 72, 23, 28 } },
        { "Image9", { 224, 72, 23, 28 } },
        { "ImageColon", { 248, 72, 13, 28 } },
        { "ImageSpace", { 264, 72, 13, 28 } },
        { "ImageHypon", { 280, 72, 23, 28 } },
    };
    for (const Expected &e : expected) {
        auto *widget = child<QWidget>(e.name);
        ASSERT_NE(widget, nullptr) << e.name;
        EXPECT_EQ(widget->geometry(), e.geometry) << e.name;
    }
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("Timer"));
    // Labels keep their place and grow only as far as their text needs.
    for (const auto &[name, designed] : { std::pair { "LStdTime", QRect(104, 4, 28, 12) },
             std::pair { "Label2", QRect(136, 18, 33, 12) } }) {
        auto *label = child<QLabel>(name);
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_EQ(label->pos(), designed.topLeft()) << name;
        EXPECT_EQ(label->height(), designed.height()) << name;
        // A text narrower than the design leaves the designed width; a wider one sets the width. A
        // 28-pixel LStdTime whose text needs 31 pixels becomes 31 wide.
        EXPECT_EQ(label->width(), std::max(designed.width(), textWidth)) << name;
    }
    // right() is the last pixel inside the label. Starting at x = 104, it may grow to 36 pixels
    // (104 + 36 - 1 = 139) before it reaches the button at 140.
    EXPECT_LT(child<QLabel>("LStdTime")->geometry().right(), 140); // clear of the minimise button
    auto *stop = child<TdxButton>("dxButton1");
    EXPECT_EQ(stop->text(), QStringLiteral("Stop"));
    EXPECT_EQ(stop->font().family(), QStringLiteral("NanumGothic"));
    EXPECT_EQ(stop->font().pixelSize(), 11);
    EXPECT_EQ(child<QLabel>("LStdTime")->font().pixelSize(), 12);
    EXPECT_EQ(child<TdxToolButton>("dxToolButton1")->toolType(), TdxToolButton::ToolType::ttClose);
    EXPECT_EQ(
        child<TdxToolButton>("dxToolButton2")->toolType(), TdxToolButton::ToolType::ttMinimize);

    auto *timer = child<QTimer>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

// Follows the tick timer through start, time-up, replays and Stop. It may run only while a
// countdown or a possible replay needs it, and when that need ends it is the next tick that finds
// nothing to do and stops the timer.
TEST_F(MainTimerFixture, TheTickRunsOnlyWhileItHasWork)
{
    TFormMainTimer &w = create();
    auto *timer = child<QTimer>("Timer1");
    EXPECT_FALSE(timer->isActive()) << "just started";

    w.StartCountdown(1);
    ASSERT_TRUE(timer->isActive());
    // A tick comes at least every half second, which the blinking colon needs: two ticks make one
    // counted second.
    EXPECT_LE(timer->remainingTime(), 500);
    w.Timer1Timer();
    w.Timer1Timer(); // time-up: the notice opens, replays are off
    ASSERT_TRUE(GState.MsgWindowOpen);
    EXPECT_FALSE(timer->isActive()) << "time-up without replays";

    // Replays switched on in the options while the notice is open.
    NextModal<TFormOption> options([](TFormOption &dialog) {
        dialog.findChild<TdxCheckbox *>(QStringLiteral("CBReplaySound"))->setChecked(true);
        dialog.dxButton1Click();
    });
    w.N3Click();
    ASSERT_TRUE(options.answered());
    ASSERT_TRUE(GState.ReplaySound);
    // Accepting the options has to start the tick again by itself. It had stopped at time-up, so
    // no later tick would have noticed that replays are now on.
    EXPECT_TRUE(timer->isActive()) << "a replay can come";

    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *notice = qobject_cast<TFormMsg *>(window))
            notice->dxButton1Click();
    }
    // No event loop runs here, so deletions put off with deleteLater would stay pending. Sending
    // them now finishes the closing of the notice before its flag is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(GState.MsgWindowOpen);
    // Closing the notice doesn't have to stop the timer on the spot; one more tick sees that no
    // replay can come and stops it. The same holds after Stop below.
    w.Timer1Timer();
    EXPECT_FALSE(timer->isActive()) << "notice closed";

    w.StartCountdown(60);
    w.StopCountdown();
    w.Timer1Timer();
    EXPECT_FALSE(timer->isActive()) << "after Stop";
}

TEST_F(MainTimerFixture, ColoursOnScreen)
{
    TFormMainTimer &w = create();
    const QImage image = w.grab().toImage();
    ASSERT_EQ(image.size(), QSize(174, 35));
    // Text is anti-aliased: count the pixels near the colour.
    const auto count = [&](QRect area, QColor color) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - color.red()) < 40
                    && std::abs(c.green() - color.green()) < 40
                    && std::abs(c.blue() - color.blue()) < 40;
            }
        }
        return n;
    };
    // The outermost pixels belong to the lighter back panel. The darker panel covers x 1 to 172
    // and y 1 to 33, so (1, 1) and (100, 33) lie on its first and last rows.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(173, 34), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(100, 33), QColor(128, 128, 128));
    // Text and symbols in their colours, within their own places (panel offset 1, 1).
    EXPECT_GT(count({ 105, 5, 28, 12 }, QColor(255, 255, 0)), 10);
    // Each area is the control's own rectangle moved by the panel's offset, such as Label2 from
    // (136, 18) to (137, 19). The thresholds are low since the number of coloured pixels depends
    // on how the font is rendered.
    EXPECT_GT(count({ 137, 19, 33, 12 }, QColor(255, 255, 255)), 10);
    EXPECT_GT(count({ 157, 2, 15, 15 }, QColor(255, 0, 0)), 6);
    EXPECT_GT(count({ 141, 2, 15, 15 }, QColor(0, 255, 0)), 6);
    // The time display shows the drawn time at its place.
    EXPECT_EQ(image.copy(3, 4, 97, 28), expectedTime(0).convertToFormat(image.format()));
}

TEST_F(MainTimerFixture, StopFreezesARunningCountdownOtherwiseTellsTheUser)
{
    TFormMainTimer &w = create();
    auto *stop = child<TdxButton>("dxButton1");

    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("알림"));
    EXPECT_EQ(boxes.boxes[0].text,
        QStringLiteral(
            "지금은 타이머가 동작중이 아닙니다. ^_^;\n\n타이머 동작중 멈출때만 사용합니다."));
    EXPECT_EQ(boxes.boxes[0].flags, MB_ICONINFORMATION);

    w.StartCountdown(210);
    EXPECT_EQ(child<QLabel>("LStdTime")->text(), QStringLiteral("03:30"));
    w.Timer1Timer();
    w.Timer1Timer();
    // Three ticks are one and a half seconds: the display has gone from 03:30 to 03:29 and stands
    // in the half second without a colon. That is the hardest moment to stop, because the colon
    // has to be put back.
    w.Timer1Timer(); // colon blanked at 03:29
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(w.IsCountdownRunning());
    // The colon comes back on its own, over the neighbours' edge columns.
    TImage frozen;
    frozen.resize(digitstrip::width, digitstrip::height);
    const digitstrip::GlyphStore glyphs(&w);
    glyphs.drawTimeText(frozen, 209);
    // Digits 23 wide and a colon 13 wide would need 4 × 23 + 13 = 105 pixels, but the strip has
    // 97, so glyphs overlap and the last one drawn wins. Drawing the colon once more puts it on
    // top, as Stop does.
    glyphs.drawTimeChar(frozen, 2, ':');
    EXPECT_TRUE(shown() == frozen.picture().toImage());
    // Six ticks would be three seconds of counting and blinking; after Stop they must change no
    // pixel.
    for (int i = 0; i < 6; ++i)
        w.Timer1Timer();
    EXPECT_TRUE(shown() == frozen.picture().toImage());

    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

// The button's name is all a reader says of a press; the words after it say what it did.
TEST_F(MainTimerFixture, StopTellsAScreenReaderThatTheCountdownStoppedAndAtWhatTime)
{
    TFormMainTimer &w = create();
    w.show();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 on the words go out as an announcement event. Earlier versions lack that event,
    // so there a child named Told is shown and the reader hears it appear.
    HeardNames reader(&w, QAccessible::Announcement);
#else
    HeardNames reader(child<QWidget>("Told"), QAccessible::ObjectShow);
#endif
    // 4000 seconds are 3600 + 6 × 60 + 40, which gives the hour, minutes and seconds in the
    // expected sentence.
    w.StartCountdown(4000);
    QTest::mouseClick(child<TdxButton>("dxButton1"), Qt::LeftButton);
    EXPECT_FALSE(w.IsCountdownRunning());
    // Pressed again with nothing counting, the box speaks for itself.
    QTest::mouseClick(child<TdxButton>("dxButton1"), Qt::LeftButton);
    // The list holds exactly one sentence after two presses, which proves that the second press,
    // with nothing counting, announced nothing.
    EXPECT_EQ(reader.heard(),
        QStringList { QStringLiteral("타이머를 멈췄습니다. 남은 시간 1시간 6분 40초") });
}

TEST_F(MainTimerFixture, TimeUpLeavesZeroAndStopThenTellsTheUser)
{
    TFormMainTimer &w = create();
    w.StartCountdown(1);
    w.Timer1Timer();
    w.Timer1Timer();
    EXPECT_TRUE(w.countdownState().TimeUp);
    EXPECT_EQ(shown(), expectedTime(0));
    // Time-up counts as not running, so Stop shows its notice and must leave the time-up state as
    // it was.
    QTest::mouseClick(child<TdxButton>("dxButton1"), Qt::LeftButton);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(w.countdownState().TimeUp);
}

// Checks the single-shot timer that aims at the end of the countdown, beside the ticks that move
// the display. Start arms it, and Stop or time-up must disarm it so that it can't fire for a
// countdown that is over.
TEST_F(MainTimerFixture, DeadlineIsArmedForTheRealEndOnlyWhileACountdownRuns)
{
    TFormMainTimer &w = create();
    auto *deadline = child<QTimer>("countdownDeadline");
    ASSERT_NE(deadline, nullptr);
    EXPECT_TRUE(deadline->isSingleShot());
    EXPECT_EQ(deadline->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(deadline->isActive());

    w.StartCountdown(600);
    EXPECT_TRUE(deadline->isActive());
    // Aimed from the start; the clock may pass a millisecond between the two readings.
    EXPECT_GE(deadline->interval(), 600'000 - 1);
    EXPECT_LE(deadline->interval(), 600'000);
    w.StopCountdown();
    EXPECT_FALSE(deadline->isActive());

    // Beyond the timer's range it is aimed as far as it goes and aimed again when it fires.
    w.StartCountdown(3'000'000);
    EXPECT_TRUE(deadline->isActive());
    EXPECT_EQ(deadline->interval(), std::numeric_limits<int>::max());

    // Started over the long countdown with no Stop in between: the new one replaces it and its
    // deadline. The first tick leaves half a second to go, the second one ends it.
    w.StartCountdown(1);
    w.Timer1Timer();
    EXPECT_TRUE(deadline->isActive());
    w.Timer1Timer();
    EXPECT_TRUE(w.countdownState().TimeUp);
    EXPECT_FALSE(deadline->isActive());
}

TEST_F(MainTimerFixture, MenuHasItsItemsAndOpensAnywhere)
{
    create();
    auto *menu = child<QMenu>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 6);
    // A null text marks a separator, so the table fixes both the order of the items and the lines
    // between them.
    const std::pair<const char *, const char *> expected[] = {
        { "N1", "타이머 설정" },
        { "N2", nullptr },
        { "N3", "옵션..." },
        { "N4", nullptr },
        { "N5", "프로그램 정보" },
        { "N6", "종료" },
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(expected[i].first));
        EXPECT_EQ(items[i]->isSeparator(), expected[i].second == nullptr) << i;
        if (expected[i].second) {
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(expected[i].second));
        }
    }

    window->show();
    for (const char *name : { "PanelBg", "LStdTime", "Label2", "dxButton1", "dxToolButton1" }) {
        QWidget *target = child<QWidget>(name);
        // Sent straight to each control, as the platform would for a right click on it. The menu
        // must open whether the control handles the event or passes it up to its parents.
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &event);
        EXPECT_TRUE(menu->isVisible()) << name;
        menu->hide();
    }
    // On the time display a right click opens it too, once the button comes up unmoved.
    auto *display = child<TImage>("ImageTimer");
    // The display can also be dragged with the right button, so a press alone can't decide between
    // drag and menu. Only the release can, which is why the menu must still be hidden here.
    QTest::mousePress(display, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseRelease(display, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(MainTimerFixture, OnlyTheTimeDisplayDragsTheStrip)
{
    TFormMainTimer &w = create();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Read after the window is exposed, because the platform may still place it while it is being
    // shown.
    const QPoint start = w.pos();

    // Neither the label nor the panel move it.
    for (const char *name : { "Label2", "PanelBg", "LStdTime" }) {
        QWidget *target = child<QWidget>(name);
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), target->mapToGlobal(QPointF(40, 30)),
            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(40, 30));
        EXPECT_EQ(w.pos(), start) << name;
    }

    auto *display = child<TImage>("ImageTimer");
    for (Qt::MouseButton button : { Qt::LeftButton, Qt::MiddleButton, Qt::RightButton }) {
        // Read again for each button, since the strip stays where the previous drag left it.
        // Pressing at (10, 10) and moving to (40, 25) shifts it by (30, 15) each time.
        const QPoint before = w.pos();
        QTest::mousePress(display, button, {}, QPoint(10, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), display->mapToGlobal(QPointF(40, 25)),
            Qt::NoButton, button, {});
        QApplication::sendEvent(display, &move);
        QTest::mouseRelease(display, button, {}, QPoint(40, 25));
        EXPECT_EQ(w.pos(), before + QPoint(30, 15)) << button;
        EXPECT_FALSE(child<QMenu>("PopupMenu1")->isVisible()) << button;
    }
    EXPECT_FALSE(child<QMenu>("PopupMenu1")->isVisible()); // a right drag opens no menu
}

TEST_F(MainTimerFixture, DestructionSavesThePositionAndSettings)
{
    // The comment line and the missing keys are deliberate: saving has to keep the first and fill
    // in the others.
    writeSettings("; mine\r\n[Data]\r\nMainX=300\r\nMainY=250\r\n");
    TFormMainTimer &w = create();
    EXPECT_EQ(w.pos(), QPoint(300, 250));
    w.move(412, 40);
    EXPECT_EQ(GState.MainX, 300); // moving alone stores nothing
    // The save runs in the destructor. From here on w refers to a destroyed window, so the checks
    // use only GState and the file.
    window.reset();

    EXPECT_EQ(GState.MainX, 412);
    EXPECT_EQ(GState.MainY, 40);
    // Known keys are changed in place, the comment survives, and absent keys are added to their
    // section with their defaults. The whole text is compared, so key order and CRLF line ends
    // count too.
    EXPECT_EQ(readSettings(),
        QByteArray("; mine\r\n[Data]\r\nMainX=412\r\nMainY=40\r\nUserTimeDoneSound=\r\n"
                   "MsgWindowPosition=0\r\n[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainTimerFixture, CloseAndMenuEndCloseTheWindow)
{
    for (const char *way : { "dxToolButton1", "N6" }) {
        TFormMainTimer &w = create();
        w.show();
        // Wrapped in QByteArray to compare the characters; == on two char pointers would compare
        // addresses.
        if (QByteArray(way) == "N6")
            child<QAction>("N6")->trigger();
        else
            QTest::mouseClick(child<TdxToolButton>(way), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << way;
        window.reset();
    }
}

// An end the user asked for shows the failed save once; a signal or the session's end, which
// nobody may be there to answer, puts it on standard error and ends at once.
TEST_F(MainTimerFixture, FailedSaveAtTheEndIsShownOnceWhenTheUserEnded)
{
    // Pairs each way of ending with whether a box is due. The first two go through controls the
    // user works, the last two reach the window without them, and that difference is all the
    // program has to choose by.
    const struct {
        const char *way;
        std::function<void(TFormMainTimer &)> end;
        bool box;
    } ends[] = {
        { "close button",
            [](TFormMainTimer &w) {
                QTest::mouseClick(
                    w.findChild<TdxToolButton *>(QStringLiteral("dxToolButton1")), Qt::LeftButton);
            },
            true },
        { "menu",
            [](TFormMainTimer &w) { w.findChild<QAction *>(QStringLiteral("N6"))->trigger(); },
            true },
        // What the signal handler does.
        { "signal", [](TFormMainTimer &w) { w.close(); }, false },
        // What the session manager's last word does.
        { "session",
            [](TFormMainTimer &) {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &quit);
            },
            false },
    };
    for (const auto &e : ends) {
        SCOPED_TRACE(e.way);
        // The recorder lives for the whole test, so it is emptied to let each way be counted from
        // zero.
        boxes.boxes.clear();
        TFormMainTimer &w = create();
        w.show();
        // The file has to exist before write permission can be taken from it. This comes after
        // create(), so loading is not disturbed and only the later save fails.
        writeSettings({});
        ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner));
        e.end(w);
        EXPECT_FALSE(w.isVisible());
        ::testing::internal::CaptureStderr();
        // Ending has only hidden the window; the save is tried here, in the destructor. Standard
        // error is therefore captured around this line alone.
        window.reset();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const QString message = QStringLiteral("Unable to write to ") + settingsPath() + ".";
        if (e.box) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("티보로 타이머"));
            EXPECT_EQ(boxes.boxes[0].text, message);
            EXPECT_EQ(boxes.boxes[0].flags, MB_ICONERROR);
            // And on standard error: a signal may close the box before anyone reads it.
            EXPECT_EQ(errors, "tivoro-timer: " + message.toStdString() + "\n");
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(errors, "tivoro-timer: " + message.toStdString() + "\n");
        }
        // Writing is allowed again, or the next pass couldn't write its own settings file.
        QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The session's quit would end every event loop that a later test of this process starts
    // (a modal dialog's); one turn of the application's own loop takes it back.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

TEST_F(MainTimerFixture, PositionOffEveryScreenIsBroughtIntoView)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    writeSettings("[Data]\r\nMainX=-5000\r\nMainY=100\r\n");
    EXPECT_EQ(create().pos(), QPoint(area.left(), 100));
    // Destruction saves the current position, so it must come before the next writeSettings; the
    // other way round it would overwrite the position under test.
    window.reset();
    // The limits of a 32-bit int: adding the width of 174 to 2147483647 in that type would
    // overflow. right() is the last column inside the area, hence the + 1 before the width is
    // taken off.
    writeSettings("[Data]\r\nMainX=2147483647\r\nMainY=-2147483648\r\n");
    EXPECT_EQ(create().pos(), QPoint(area.right() + 1 - 174, area.top()));
    window.reset();
    // More than half visible stays where it is; less comes whole into view.
    writeSettings("[Data]\r\nMainX=-50\r\nMainY=-5\r\n");
    EXPECT_EQ(create().pos(), QPoint(-50, -5));
    window.reset();
    writeSettings("[Data]\r\nMainX=-100\r\nMainY=-20\r\n");
    EXPECT_EQ(create().pos(), area.topLeft());
}

TEST_F(MainTimerFixture, OtherWindowsDrawWithTheMainWindowsGlyphs)
{
    create();
    QWidget dialog;
    auto *preview = new TImage(&dialog);
    preview->resize(digitstrip::width, digitstrip::height);
    const std::string text = "03:30";
    // Slots 0 to 4 are drawn from left to right. Neighbouring glyphs overlap, so another order
    // could give different pixels from the whole text drawn at once; 210 seconds are 03:30.
    for (int slot = 0; slot < 5; ++slot)
        CMainObject.DrawTimeChar(*preview, slot, text[slot]);
    EXPECT_TRUE(preview->picture().toImage() == expectedTime(210));
}

TEST_F(MainTimerFixture, EveryControlHasAnAccessibleName)
{
    create();
    expectAccessibleNames(window.get(),
        {
            { "ImageTimer", "0분 0초" },
            { "LStdTime", "시작 시간 0분 0초" },
            { "Label2", "Timer" },
            { "dxButton1", "Stop" },
            { "dxToolButton2", "최소화" },
            { "dxToolButton1", "닫기" },
        });
}

// A reader is told the whole duration where the digits drop the hours, and only when it asks:
// the strip sends nothing while it counts.
TEST_F(MainTimerFixture, TimesAreReadWholeWhenAskedAndNothingIsSentWhileCounting)
{
    TFormMainTimer &w = create();
    auto *display = child<TImage>("ImageTimer");
    HeardNames reader(display);
    HeardNames stripReader(&w, QAccessible::DescriptionChanged);

    w.StartCountdown(6000);
    // Five ticks are two full seconds and a half: 6000 - 2 = 5998 seconds, or 1 hour, 39 minutes
    // and 58 seconds.
    for (int i = 0; i < 5; ++i)
        w.Timer1Timer();
    EXPECT_EQ(accessibleName(display), QStringLiteral("1시간 39분 58초"));
    EXPECT_EQ(
        accessibleName(child<QLabel>("LStdTime")), QStringLiteral("시작 시간 1시간 40분 0초"));
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(&w);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("티보로 타이머"));
    EXPECT_EQ(strip->text(QAccessible::Description),
        QStringLiteral("남은 시간 1시간 39분 58초, 시작 시간 1시간 40분 0초"));
    // The names above were right when asked for, yet no change was sent, so a reader isn't
    // interrupted at every second.
    EXPECT_TRUE(reader.heard().isEmpty()) << reader.heard().join(u',').toStdString();
    EXPECT_TRUE(stripReader.heard().isEmpty());
}

TEST_F(MainTimerFixture, PicturesAreReadAsPicturesAndTheGlyphStoreIsNotThere)
{
    TFormMainTimer &w = create();
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(&w);
    EXPECT_EQ(strip->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child<TImage>("ImageTimer"))->role(),
        QAccessible::Graphic);
    // Everything a reader can walk to from the strip, depth first.
    QStringList reached;
    // A std::function, because the lambda has to call itself by name. Each name is added before
    // its children are walked, which gives the parent-first order expected below. ASSERT_NE leaves
    // only the current call.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *face) {
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *child = face->child(i);
            ASSERT_NE(child, nullptr);
            // Going down and looking back up must agree, or a reader that asks a child for its
            // place among its siblings would lose its way.
            EXPECT_EQ(face->indexOfChild(child), i);
            reached << child->object()->objectName();
            walk(child);
        }
    };
    walk(strip);
    EXPECT_EQ(reached,
        QStringList({ "PanelBack", "PanelBg", "ImageTimer", "LStdTime", "Label2", "dxButton1",
            "dxToolButton2", "dxToolButton1" }));
    EXPECT_NE(child<TImage>("Image0"), nullptr); // still there for drawing
}

TEST_F(MainTimerFixture, TabReachesEveryButtonAndSpaceOrEnterPressesIt)
{
    TFormMainTimer &w = create();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), &w); // no focus mark until Tab

    QStringList order;
    // Three tabs visit the buttons and the fourth returns to the window itself. Each key goes to
    // whichever widget has the focus at that moment.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(
        order, QStringList({ "dxButton1", "dxToolButton2", "dxToolButton1", "FormMainTimer" }));

    // Space on Stop stops a countdown.
    w.StartCountdown(60);
    child<TdxButton>("dxButton1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(w.IsCountdownRunning());
    EXPECT_TRUE(boxes.boxes.empty());

    // The tool buttons take Enter as well as Space.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space }) {
        auto *tool = child<TdxToolButton>("dxToolButton2");
        int clicks = 0;
        const auto counted = QObject::connect(tool, &TdxToolButton::clicked, [&] { ++clicks; });
        // Takes away the window's own reaction, so the strip isn't minimised in the middle of the
        // test. Only connections to w are cut; the counting lambda stays connected.
        QObject::disconnect(tool, &TdxToolButton::clicked, &w, nullptr);
        tool->setFocus(Qt::TabFocusReason);
        // Key_Enter is the key on the number pad and carries the keypad modifier, while Key_Return
        // is the main one; both have to press the button.
        QTest::keyClick(tool, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(clicks, 1) << key;
        // The lambda holds a reference to this pass's clicks, so it must be disconnected before
        // that variable goes out of scope.
        QObject::disconnect(counted);
    }

    // A click leaves the keyboard with the strip.
    w.setFocus();
    w.StartCountdown(60);
    QTest::mouseClick(child<TdxButton>("dxButton1"), Qt::LeftButton);
    EXPECT_FALSE(w.IsCountdownRunning());
    EXPECT_EQ(QApplication::focusWidget(), &w);
}

// A dotted rectangle inside the focused button, in the button text's colour.
TEST_F(MainTimerFixture, AFocusedButtonShowsADottedMarkInside)
{
    TFormMainTimer &w = create();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const char *name : { "dxButton1", "dxToolButton2", "dxToolButton1" }) {
        auto *button = child<QAbstractButton>(name);
        // Taken without the focus, as the picture to compare with now and again once the focus has
        // gone.
        const QImage before = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        const QImage focused = button->grab().toImage();
        w.setFocus();
        const QColor ink = button->palette().color(QPalette::ButtonText);
        // The mark's left side: dots of the text's colour on the column inside the edge.
        const int column = button->height() > 20 ? 3 : 2;
        // Two counts, because each alone could mislead: pixels of the text's colour might have
        // been there before, and changed pixels might have another colour.
        int dots = 0, changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            dots += focused.pixelColor(column, y) == ink;
            changed += focused.pixelColor(column, y) != before.pixelColor(column, y);
        }
        EXPECT_GE(dots, 3) << name;
        EXPECT_GE(changed, 3) << name;
        EXPECT_TRUE(button->grab().toImage() == before) << name << ": the mark goes with the focus";
    }
}

TEST_F(MainTimerFixture, MenuOpensFromTheKeyboardBelowTheStripOnceItHasTheFocus)
{
    TFormMainTimer &w = create();
    auto *menu = child<QMenu>("PopupMenu1");
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), &w);

    // The Menu key reaches the focused widget as a context menu event of the keyboard, at a
    // point of the platform's choosing; the other keys come as presses.
    const auto menuKey = [] {
        QWidget *focus = QApplication::focusWidget();
        // The point (80, 10) lies inside the strip on purpose. The menu must ignore it and open
        // below the strip, as it does for the other keys.
        QContextMenuEvent event(
            QContextMenuEvent::Keyboard, QPoint(80, 10), focus->mapToGlobal(QPoint(80, 10)));
        QApplication::sendEvent(focus, &event);
    };
    const auto press = [&w](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The key and modifiers are copied, since the returned function runs after this call has
        // ended. The press goes to the native window, so it takes the route of a real key to the
        // focused widget.
        return [&w, key, modifiers] { QTest::keyClick(w.windowHandle(), key, modifiers); };
    };
    // The last three differ from Shift+F10 by a missing modifier, an extra one or another key, and
    // none of them may open the menu.
    const std::tuple<const char *, std::function<void()>, bool> cases[] = {
        { "Menu", menuKey, true },
        { "Shift+F10", press(Qt::Key_F10, Qt::ShiftModifier), true },
        { "F10", press(Qt::Key_F10, Qt::NoModifier), false },
        { "Ctrl+Shift+F10", press(Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier), false },
        { "Shift+F9", press(Qt::Key_F9, Qt::ShiftModifier), false },
    };
    for (const auto &[keys, send, opens] : cases) {
        send();
        EXPECT_EQ(menu->isVisible(), opens) << keys;
        if (opens) {
            EXPECT_EQ(menu->pos(), w.mapToGlobal(QPoint(0, w.height()))) << keys;
            // The first item is chosen once the menu has the keyboard, so a reader says it and
            // Enter takes it.
            EXPECT_TRUE(QTest::qWaitFor(
                [menu] { return menu->activeAction() == menu->actions().value(0); }, 1000))
                << keys;
        }
        menu->hide();
        // An open menu takes the keyboard away. The strip must be active again before the next
        // case, or its key would go elsewhere.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
}

TEST_F(MainTimerFixture, KeyboardMenuOpensAboveTheStripAtTheBottomOfTheScreen)
{
    TFormMainTimer &w = create();
    auto *menu = child<QMenu>("PopupMenu1");
    const QRect screen = w.screen()->availableGeometry();
    // Puts the strip's last row on the last row of the usable area, which leaves no room for a
    // menu below.
    w.move(screen.left() + 100, screen.bottom() + 1 - w.height());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu->isVisible());
    // bottomLeft() is a pixel inside the menu, so ending one row above the strip's top means that
    // the two touch without overlapping, with their left edges in line.
    EXPECT_EQ(menu->geometry().bottomLeft(), w.geometry().topLeft() - QPoint(0, 1));
    menu->hide();
}
