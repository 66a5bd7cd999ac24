/*
 * Plays the user in the time selection dialog with simulated clicks and keys and checks what comes
 * out. A press changes PendingSeconds and redraws the preview; the start button hands a time above
 * zero on as ChosenSeconds, from which the main window starts its countdown. Some tests build the
 * dialog directly, while others open it through the window's menu handler, which does not return
 * until the dialog has ended. PendingSeconds and ChosenSeconds outlive a dialog, so the tests
 * plant known values in ChosenSeconds to see whether it was touched.
 */
#include "countdown/digitstrip.h"
#include "countdown/formmaintimer.h"
#include "countdown/timetext.h"
#include "platform/tdxbutton.h"
#include "platform/timage.h"
#include "select/formselecttime.h"
#include "settings/gstate.h"
#include "support/accessiblenames.h"
#include "support/heardnames.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxrecorder.h"
#include "support/nextmodal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Adds to the main window fixture the means to find and press buttons by caption, to compare the
// preview with the strip's drawing, and to work the dialog while its modal loop runs.
class SelectTimeFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes before create(), and the tests use window only after both.
        MainWindowFixture::SetUp();
        create();
        // Without this a time chosen in an earlier test of the same process could still be there.
        ChosenSeconds = 0;
    }

    // Finds a button by its exact caption, since "30초" is also the end of "+30초" and "1분 30초".
    // Returns null after recording a failure, so a caller must check the result before using it.
    static TdxButton *button(QWidget *dialog, const char *caption)
    {
        for (auto *candidate : dialog->findChildren<TdxButton *>()) {
            if (candidate->text() == QString::fromUtf8(caption))
                return candidate;
        }
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded and the test goes on.
        ADD_FAILURE() << "no button " << caption;
        return nullptr;
    }
    static void press(QWidget *dialog, const char *caption)
    {
        // A missing button has already been reported by button(), so the click is just left out.
        if (TdxButton *target = button(dialog, caption))
            QTest::mouseClick(target, Qt::LeftButton);
    }
    static QImage preview(QWidget *dialog)
    {
        // As a QImage, the picture can be compared pixel by pixel with ==.
        return dialog->findChild<TImage *>(QStringLiteral("ImageTimer"))->picture().toImage();
    }
    // What the strip's own glyph drawing makes of a time.
    QImage drawnByTheStrip(int32_t seconds) const
    {
        TImage image;
        // Images of different sizes never compare equal, so this one needs the strip's size before
        // anything is drawn on it.
        image.resize(digitstrip::width, digitstrip::height);
        digitstrip::GlyphStore(window.get()).drawTimeText(image, seconds);
        return image.picture().toImage();
    }
    // Runs the strip's "타이머 설정" with the user's part played by act on the open dialog.
    void chooseThroughTheMenu(const std::function<void(TFormSelectTime &)> &act)
    {
        // Has to exist before the menu handler is called: that call blocks in the dialog's loop,
        // and act can run only from inside it.
        NextModal<TFormSelectTime> dialog([&](TFormSelectTime &shown) {
            act(shown);
            // The rejection is queued for the dialog's event loop instead of being called from
            // within the callback. With the dialog as its context, it is dropped if the dialog is
            // destroyed first.
            if (shown.isVisible()) // never leave the test waiting on a modal loop
                QTimer::singleShot(0, &shown, &QDialog::reject);
        });
        window->N1Click();
        // If no dialog had opened, act and all the expectations in it would have been skipped
        // without a word.
        EXPECT_TRUE(dialog.answered());
    }
    QString startValue() const
    {
        return window->findChild<QLabel *>(QStringLiteral("LStdTime"))->text();
    }

    // Keeps caption, text and flags of the notices shown, for the tests to inspect.
    MessageBoxRecorder boxes;
};

} // namespace

// Each case gets a dialog of its own, and the time is checked three ways before the start button
// is pressed: as seconds, as text and as pixels.
TEST_F(SelectTimeFixture, ClickSequencesGiveTheirSecondsPreviewAndStart)
{
    // A duration button replaces the time, while a signed one adds to it: "+30초" then "5분" gives
    // 300, not 330. Each step stops at zero, so +10, +10, -30 runs 10, 20, 0. The text shows the
    // minutes modulo 100: 6000 seconds are 100 minutes and read "00:00", and 240 minutes and 30
    // seconds read "40:30".
    const struct {
        std::vector<const char *> presses;
        int32_t seconds;
        const char *preview;
    } cases[] = {
        { {}, 0, "00:00" },
        { { "-5초" }, 0, "00:00" },
        { { "+10초", "+10초", "-30초" }, 0, "00:00" },
        { { "+5초", "+5초", "-10초", "-5초" }, 0, "00:00" },
        { { "+30초", "5분" }, 300, "05:00" },
        { { "1분", "+30초" }, 90, "01:30" },
        { { "8분 30초" }, 510, "08:30" },
        { { "30초", "+5초", "+10초", "+30초", "-10초" }, 65, "01:05" },
        { { "60분", "-5초" }, 3595, "59:55" },
        { { "100분" }, 6000, "00:00" },
        { { "2시간" }, 7200, "20:00" },
        { { "3시간" }, 180 * 60, "80:00" },
        { { "4시간", "+30초" }, 240 * 60 + 30, "40:30" },
    };
    for (const auto &c : cases) {
        const std::string name = c.presses.empty() ? "nothing" : c.presses.back();
        // No case results in 77, so afterwards it is plain whether the start button stored a time
        // or left the old one alone.
        ChosenSeconds = 77;
        // The recorder lasts for the whole test; emptied here, it counts the notices of this case
        // alone.
        boxes.boxes.clear();
        TFormSelectTime dialog(window.get());
        dialog.show();
        for (const char *caption : c.presses)
            press(&dialog, caption);
        EXPECT_EQ(PendingSeconds, c.seconds) << name;
        EXPECT_EQ(FormatTimeText(PendingSeconds), c.preview) << name;
        // The expected picture is drawn from the full seconds, so the preview must shorten long
        // times just as the strip does.
        EXPECT_TRUE(preview(&dialog) == drawnByTheStrip(c.seconds)) << name;

        // Zero is the one result that cannot be started, and several cases reach it by different
        // routes.
        press(&dialog, "타이머 시작");
        if (c.seconds > 0) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << name;
            EXPECT_FALSE(dialog.isVisible()) << name;
            EXPECT_EQ(ChosenSeconds, c.seconds) << name;
            EXPECT_TRUE(boxes.boxes.empty()) << name;
        } else {
            // Refused with a notice; the dialog stays as it was.
            EXPECT_TRUE(dialog.isVisible()) << name;
            EXPECT_EQ(ChosenSeconds, 77) << name;
            // Fatal on a mismatch, because the lines below read the first entry.
            ASSERT_EQ(boxes.boxes.size(), 1u) << name;
            EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("알림"));
            EXPECT_EQ(boxes.boxes[0].text,
                QStringLiteral("시간을 선택해야 타이머를 시작할 수 있습니다."));
            EXPECT_EQ(boxes.boxes[0].flags, MB_ICONINFORMATION);
            EXPECT_TRUE(preview(&dialog) == drawnByTheStrip(0)) << name;
        }
    }
}

// Checks the dialog against tables of its controls, then walks the keyboard focus once round a
// second dialog.
TEST_F(SelectTimeFixture, LayoutOfEveryControlAndTheTabOrder)
{
    TFormSelectTime dialog(window.get());
    EXPECT_EQ(dialog.objectName(), QStringLiteral("FormSelectTime"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("타이머 시간 선택"));
    EXPECT_EQ(dialog.size(), QSize(424, 431));
    // Equal minimum and maximum sizes are what fix the size of the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); // no resizing
    EXPECT_FALSE(
        dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    struct Control {
        const char *name, *parent, *text;
        QRect geometry;
        int effectFrom100; // seconds after a press at 100 seconds; -1 where not a duration
    };
    // Geometry is relative to the parent named in the row, not to the dialog. In the last column a
    // duration button gives its own value whatever came before, while an adjuster gives 100 plus
    // or minus its step, such as 95 for "-5초".
    const Control controls[] = {
        { "dxButton1", "FormSelectTime", "타이머 시작", { 168, 392, 97, 33 }, -1 },
        { "GroupBox1", "FormSelectTime", " 간편 요리 ", { 8, 8, 409, 131 }, -1 },
        { "GroupBox2", "FormSelectTime", " 간편 시간 선택 ", { 8, 144, 409, 99 }, -1 },
        { "GBoxSelect", "FormSelectTime", "선택 시간 조절 ", { 8, 328, 409, 59 }, -1 },
        { "GroupBox3", "FormSelectTime", "긴 시간 선택 ", { 7, 248, 409, 75 }, -1 },
        { "ImageTimer", "GBoxSelect", nullptr, { 10, 19, 97, 28 }, -1 },
        { "dxButton23", "GroupBox1", "30초", { 8, 32, 73, 33 }, 30 },
        { "dxButton24", "GroupBox1", "1분 30초", { 88, 32, 73, 33 }, 90 },
        { "dxButton22", "GroupBox1", "2분 30초", { 168, 32, 73, 33 }, 150 },
        { "dxButton25", "GroupBox1", "3분 30초", { 248, 32, 73, 33 }, 210 },
        { "dxButton26", "GroupBox1", "4분 30초", { 328, 32, 73, 33 }, 270 },
        { "dxButton29", "GroupBox1", "5분 30초", { 8, 88, 73, 33 }, 330 },
        { "dxButton30", "GroupBox1", "6분 30초", { 88, 88, 73, 33 }, 390 },
        { "dxButton31", "GroupBox1", "7분 30초", { 168, 88, 73, 33 }, 450 },
        { "dxButton32", "GroupBox1", "8분 30초", { 248, 88, 73, 33 }, 510 },
        { "dxButton33", "GroupBox1", "9분 30초", { 328, 88, 73, 33 }, 570 },
        { "dxButton2", "GroupBox2", "1분", { 8, 16, 33, 33 }, 60 },
        { "dxButton3", "GroupBox2", "2분", { 48, 16, 33, 33 }, 120 },
        { "dxButton4", "GroupBox2", "3분", { 88, 16, 33, 33 }, 180 },
        { "dxButton5", "GroupBox2", "4분", { 128, 16, 33, 33 }, 240 },
        { "dxButton6", "GroupBox2", "5분", { 168, 16, 33, 33 }, 300 },
        { "dxButton7", "GroupBox2", "6분", { 208, 16, 33, 33 }, 360 },
        { "dxButton8", "GroupBox2", "7분", { 248, 16, 33, 33 }, 420 },
        { "dxButton9", "GroupBox2", "8분", { 288, 16, 33, 33 }, 480 },
        { "dxButton10", "GroupBox2", "9분", { 328, 16, 33, 33 }, 540 },
        { "dxButton11", "GroupBox2", "10분", { 368, 16, 33, 33 }, 600 },
        { "dxButton12", "GroupBox2", "15분", { 8, 56, 33, 33 }, 900 },
        { "dxButton13", "GroupBox2", "20분", { 48, 56, 33, 33 }, 1200 },
        { "dxButton14", "GroupBox2", "25분", { 88, 56, 33, 33 }, 1500 },
        { "dxButton15", "GroupBox2", "30분", { 128, 56, 33, 33 }, 1800 },
        { "dxButton16", "GroupBox2", "35분", { 168, 56, 33, 33 }, 2100 },
        { "dxButton17", "GroupBox2", "40분", { 208, 56, 33, 33 }, 2400 },
        { "dxButton18", "GroupBox2", "45분", { 248, 56, 33, 33 }, 2700 },
        { "dxButton19", "GroupBox2", "50분", { 288, 56, 33, 33 }, 3000 },
        { "dxButton20", "GroupBox2", "55분", { 328, 56, 33, 33 }, 3300 },
        { "dxButton21", "GroupBox2", "60분", { 368, 56, 33, 33 }, 3600 },
        { "dxButton38", "GroupBox3", "70분", { 8, 16, 41, 33 }, 4200 },
        { "dxButton39", "GroupBox3", "80분", { 56, 16, 41, 33 }, 4800 },
        { "dxButton40", "GroupBox3", "90분", { 104, 16, 41, 33 }, 5400 },
        { "dxButton41", "GroupBox3", "100분", { 152, 16, 41, 33 }, 6000 },
        { "dxButton42", "GroupBox3", "110분", { 200, 16, 41, 33 }, 6600 },
        { "dxButton43", "GroupBox3", "2시간", { 264, 16, 41, 33 }, 7200 },
        { "dxButton44", "GroupBox3", "3시간", { 312, 16, 41, 33 }, 10800 },
        { "dxButton45", "GroupBox3", "4시간", { 360, 16, 41, 33 }, 14400 },
        { "dxButton36", "GBoxSelect", "+5초", { 120, 16, 41, 33 }, 105 },
        { "dxButton37", "GBoxSelect", "-5초", { 168, 16, 41, 33 }, 95 },
        { "dxButton27", "GBoxSelect", "+10초", { 216, 16, 41, 33 }, 110 },
        { "dxButton34", "GBoxSelect", "-10초", { 264, 16, 41, 33 }, 90 },
        { "dxButton28", "GBoxSelect", "+30초", { 312, 16, 41, 33 }, 130 },
        { "dxButton35", "GBoxSelect", "-30초", { 360, 16, 41, 33 }, 70 },
    };
    int durationButtons = 0;
    for (const Control &c : controls) {
        auto *widget = dialog.findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        // A control with the right geometry in the wrong group would still appear in the wrong
        // place, so the parent is checked too.
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent)) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        // The casts choose the check that fits the widget. ImageTimer is neither a group box nor a
        // button, so its null text is never read.
        if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            EXPECT_EQ(group->title(), QString::fromUtf8(c.text)) << c.name;
        }
        if (auto *target = qobject_cast<TdxButton *>(widget)) {
            EXPECT_EQ(target->text(), QString::fromUtf8(c.text)) << c.name;
            if (c.effectFrom100 >= 0) {
                ++durationButtons;
                // 1 minute 40 seconds is 100 seconds. It is set again before each click so that
                // results do not build up from row to row, and it is large enough that even "-30초"
                // stays clear of the stop at zero, giving 70.
                dialog.SetSelectTime(1, 40);
                QTest::mouseClick(target, Qt::LeftButton);
                EXPECT_EQ(PendingSeconds, c.effectFrom100) << c.name;
            }
        }
    }
    // 44 duration buttons and the start button make the 45 found in the dialog, so a button added
    // without a row in the table fails here.
    EXPECT_EQ(durationButtons, 44);
    EXPECT_EQ(dialog.findChildren<TdxButton *>().size(), 45);

    const struct {
        const char *name, *text;
        QColor color;
    } labels[] = {
        { "Label1", "면요리 (라면 우동 냉면 쫄면 짜장 스파게티 등)", QColor(128, 0, 128) },
        { "Label2", "기타 요리 (끓이고 찌지고 볶고 쫄이고 룰루랄라~~)", QColor(128, 0, 128) },
        { "Label3", "100분부터는 맨 앞자리는 시간 표시에서 생략되어 보입니다.",
            QColor(128, 128, 0) },
    };
    for (const auto &l : labels) {
        auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), l.color) << l.name;
        // The text width depends on the font in use, so it is measured: a label narrower than its
        // text would cut it off.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << l.name;
    }

    // Tab walks the start button, then the groups' buttons, the adjusters before the long ones.
    const char *tabOrder[] = { "dxButton1", "dxButton23", "dxButton24", "dxButton22", "dxButton25",
        "dxButton26", "dxButton29", "dxButton30", "dxButton31", "dxButton32", "dxButton33",
        "dxButton2", "dxButton3", "dxButton4", "dxButton5", "dxButton6", "dxButton7", "dxButton8",
        "dxButton9", "dxButton10", "dxButton11", "dxButton12", "dxButton13", "dxButton14",
        "dxButton15", "dxButton16", "dxButton17", "dxButton18", "dxButton19", "dxButton20",
        "dxButton21", "dxButton27", "dxButton28", "dxButton34", "dxButton35", "dxButton36",
        "dxButton37", "dxButton38", "dxButton39", "dxButton40", "dxButton41", "dxButton42",
        "dxButton43", "dxButton44", "dxButton45", "dxButton1" };
    // The dialog above was never shown, and keyboard focus needs a window that is shown and
    // active.
    TFormSelectTime opened(window.get());
    opened.show();
    opened.activateWindow();
    // Until a window of the application is active, focusWidget() is null and there is nothing to
    // send keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opened));
    // Each name is compared before Tab moves on. The list ends with the button it began with,
    // which proves that the walk wraps round.
    for (const char *name : tabOrder) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// Goes the whole way from the menu to the running countdown, twice in a row, to show that nothing
// of the first choice reaches the second.
TEST_F(SelectTimeFixture, StartFromTheMenuReplacesTheCountdown)
{
    // A countdown of 90 seconds is already running, so the 210 expected below can only come from
    // the dialog.
    window->StartCountdown(90);
    chooseThroughTheMenu([this](TFormSelectTime &dialog) {
        EXPECT_EQ(dialog.parentWidget(), window.get());
        EXPECT_TRUE(dialog.isModal());
        // 180 seconds plus 30 make 210, shown as "03:30".
        press(&dialog, "3분");
        press(&dialog, "+30초");
        press(&dialog, "타이머 시작");
    });
    EXPECT_EQ(startValue(), QStringLiteral("03:30"));
    EXPECT_TRUE(window->IsCountdownRunning());
    // The full length is expected, so this has to be read before the countdown has taken off its
    // first second.
    EXPECT_EQ(window->countdownState().RemainSeconds, 210);
    EXPECT_TRUE(window->findChildren<TFormSelectTime *>().isEmpty()); // destroyed after

    // The hundreds of minutes are only hidden: 100 minutes count their full length.
    chooseThroughTheMenu([](TFormSelectTime &dialog) {
        EXPECT_EQ(PendingSeconds, 0); // never starts from the previous choice
        press(&dialog, "100분");
        press(&dialog, "타이머 시작");
    });
    // The label drops the hundred and shows "00:00", the same as for no time at all; only
    // RemainSeconds tells the two apart.
    EXPECT_EQ(startValue(), QStringLiteral("00:00"));
    EXPECT_TRUE(window->IsCountdownRunning());
    EXPECT_EQ(window->countdownState().RemainSeconds, 6000);
}

// Cancelling must leave both the stored choice and the running countdown as they were, even after
// a time was picked in the dialog.
TEST_F(SelectTimeFixture, LeavingWithoutStartChangesNothing)
{
    window->StartCountdown(90);
    // Differs from the running 90 and from the 300 picked below, so a leak from either would show.
    ChosenSeconds = 42;
    const std::function<void(TFormSelectTime &)> ways[] = {
        [](TFormSelectTime &dialog) { dialog.close(); }, // the close box
        [](TFormSelectTime &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto &leave : ways) {
        chooseThroughTheMenu([&](TFormSelectTime &dialog) {
            // Gives the dialog a pending 300 seconds that could wrongly be taken over on leaving.
            press(&dialog, "5분");
            leave(dialog);
            // Checked inside the callback, before the helper's own rejection could close the
            // dialog and hide a way out that does not work.
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(ChosenSeconds, 42);
        EXPECT_EQ(startValue(), QStringLiteral("01:30"));
        EXPECT_TRUE(window->IsCountdownRunning());
        EXPECT_EQ(window->countdownState().RemainSeconds, 90);
    }
}

// Works the dialog with keys alone: Return, Space and the keypad's Enter each have to press the
// button that holds the focus.
TEST_F(SelectTimeFixture, KeyboardWalksAndPresses)
{
    chooseThroughTheMenu([](TFormSelectTime &dialog) {
        dialog.activateWindow();
        // A failed ASSERT leaves only this lambda; the helper then closes the dialog, and the
        // checks after it still run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), "dxButton1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // "30초"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return went to the focused "30초", not to the start button, which would have ended the
        // dialog or shown a notice.
        EXPECT_EQ(PendingSeconds, 30);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // "1분 30초"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(PendingSeconds, 90);
        // Two steps back lead from "1분 30초" over "30초" to the start button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); // back to the start
        // The keypad's Enter has a key code of its own, different from Return, so it is tried
        // separately.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_EQ(startValue(), QStringLiteral("01:30"));
    EXPECT_EQ(window->countdownState().RemainSeconds, 90);
}

TEST_F(SelectTimeFixture, EveryControlHasAnAccessibleNameAndThePreviewReadsItsTime)
{
    TFormSelectTime dialog(window.get());
    // The group titles carry spaces for looks, as in " 간편 요리 ", but the names given to a screen
    // reader have none.
    expectAccessibleNames(&dialog,
        {
            { "dxButton1", "타이머 시작" },
            { "dxButton2", "1분" },
            { "dxButton3", "2분" },
            { "dxButton4", "3분" },
            { "dxButton5", "4분" },
            { "dxButton6", "5분" },
            { "dxButton7", "6분" },
            { "dxButton8", "7분" },
            { "dxButton9", "8분" },
            { "dxButton10", "9분" },
            { "dxButton11", "10분" },
            { "dxButton12", "15분" },
            { "dxButton13", "20분" },
            { "dxButton14", "25분" },
            { "dxButton15", "30분" },
            { "dxButton16", "35분" },
            { "dxButton17", "40분" },
            { "dxButton18", "45분" },
            { "dxButton19", "50분" },
            { "dxButton20", "55분" },
            { "dxButton21", "60분" },
            { "dxButton22", "2분 30초" },
            { "dxButton23", "30초" },
            { "dxButton24", "1분 30초" },
            { "dxButton25", "3분 30초" },
            { "dxButton26", "4분 30초" },
            { "dxButton27", "+10초" },
            { "dxButton28", "+30초" },
            { "dxButton29", "5분 30초" },
            { "dxButton30", "6분 30초" },
            { "dxButton31", "7분 30초" },
            { "dxButton32", "8분 30초" },
            { "dxButton33", "9분 30초" },
            { "dxButton34", "-10초" },
            { "dxButton35", "-30초" },
            { "dxButton36", "+5초" },
            { "dxButton37", "-5초" },
            { "dxButton38", "70분" },
            { "dxButton39", "80분" },
            { "dxButton40", "90분" },
            { "dxButton41", "100분" },
            { "dxButton42", "110분" },
            { "dxButton43", "2시간" },
            { "dxButton44", "3시간" },
            { "dxButton45", "4시간" },
            { "GroupBox1", "간편 요리" },
            { "GroupBox2", "간편 시간 선택" },
            { "GBoxSelect", "선택 시간 조절" },
            { "GroupBox3", "긴 시간 선택" },
            { "Label1", "면요리 (라면 우동 냉면 쫄면 짜장 스파게티 등)" },
            { "Label2", "기타 요리 (끓이고 찌지고 볶고 쫄이고 룰루랄라~~)" },
            { "Label3", "100분부터는 맨 앞자리는 시간 표시에서 생략되어 보입니다." },
            { "ImageTimer", "0분 0초" },
        });

    // The preview is read as the whole duration where the digits drop the hours. Each press
    // tells a reader the time chosen, the same time again too, while the keyboard stays on the
    // button; the preview itself sends nothing.
    auto *preview = dialog.findChild<TImage *>(QStringLiteral("ImageTimer"));
    // The preview is a picture to a reader, and its name carries the time in words.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(preview)->role(), QAccessible::Graphic);
    // A separate widget is tied to the spoken words, so the preview can change its name without
    // announcing it.
    auto *told = dialog.findChild<QWidget *>(QStringLiteral("ChosenTime"));
    ASSERT_NE(told, nullptr);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 on the words arrive as announcement events, listened for at the dialog. In both
    // branches the reader is set up before the dialog is shown, or the opening time would be
    // missed.
    HeardNames reader(&dialog, QAccessible::Announcement);
#else
    // Before Qt 6.8 a hidden notification shows, named by the words.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(told)->role(), QAccessible::Notification);
    HeardNames reader(told, QAccessible::ObjectShow);
#endif
    // Words are told only from a dialog on the screen: first the time it opens with.
    dialog.show();
    // Grows with each step below into the full history of what a reader should have heard.
    QStringList expected { QStringLiteral("선택 시간 0분 0초") };
    // The opening words may arrive only after some turns of the event loop, so they get up to a
    // second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.heard() == expected; }, 1000))
        << reader.heard().join(u'|').toStdString();
    // In seconds the steps run 210, 240, 235, 7200, 7200 and 6000. Minutes are left out of no
    // entry, and hours appear only from one hour up: 6000 is 1 hour, 40 minutes and 0 seconds. The
    // repeated "2시간" leaves the time unchanged but must be told again.
    const std::pair<const char *, const char *> steps[] = {
        { "3분 30초", "3분 30초" },
        { "+30초", "4분 0초" },
        { "-5초", "3분 55초" },
        { "2시간", "2시간 0분 0초" }, // the digits show 20:00
        { "2시간", "2시간 0분 0초" },
        { "100분", "1시간 40분 0초" },
    };
    for (const auto &[caption, spoken] : steps) {
        press(&dialog, caption);
        EXPECT_EQ(accessibleName(preview), QString::fromUtf8(spoken)) << caption;
        // The spoken words have a prefix that the preview's own name lacks.
        expected << QStringLiteral("선택 시간 ") + QString::fromUtf8(spoken);
    }
    // Comparing the whole list catches a missing, doubled or misplaced announcement alike.
    EXPECT_EQ(reader.heard(), expected);
}
