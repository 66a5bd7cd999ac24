/*
 * Checks the starting values of the global settings record, the notice and warning boxes, and how
 * runHandler turns a thrown error into a box. Where a MessageBoxRecorder is alive, the boxes are
 * read back from it; the real-box test goes without one and has NextModal press the button.
 */
#include "app/errordisplay.h"
#include "app/notices.h"
#include "settings/gstate.h"
#include "support/messageboxrecorder.h"
#include "support/nextmodal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(GState, StartsAllFalseZeroOrEmpty)
{
    // Nothing in this test program loads settings, so the record is as the program starts.
    EXPECT_FALSE(GState.MsgWindowOpen);
    EXPECT_FALSE(GState.ShowMsgWindow);
    EXPECT_FALSE(GState.ReplaySound);
    EXPECT_EQ(GState.MainX, 0);
    EXPECT_EQ(GState.MainY, 0);
    EXPECT_TRUE(GState.UserTimeDoneSound.empty());
    EXPECT_EQ(GState.MsgWindowPosition, 0);
}

TEST(Notices, CarryTheirCaptionTheCallersTextAndFlags)
{
    MessageBoxRecorder recorder;
    ShowNotice("지금은 타이머가 동작중이 아닙니다. ^_^;\n\n타이머 동작중 멈출때만 사용합니다.",
        MB_ICONINFORMATION);
    ShowWarning("wav 파일만 허용합니다. wav 파일을 지정하세요.", MB_ICONWARNING);

    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].caption, QStringLiteral("알림"));
    EXPECT_EQ(recorder.boxes[0].text,
        QStringLiteral(
            "지금은 타이머가 동작중이 아닙니다. ^_^;\n\n타이머 동작중 멈출때만 사용합니다."));
    EXPECT_EQ(recorder.boxes[0].flags, MB_ICONINFORMATION);
    EXPECT_EQ(recorder.boxes[1].caption, QStringLiteral("경고"));
    EXPECT_EQ(recorder.boxes[1].flags, MB_ICONWARNING);
}

// The real box: modal, one button reading "확인" in Korean, and closed by that button.
TEST(Notices, RealBoxHasOneKoreanOkButton)
{
    QString caption, text, buttonText;
    int buttonCount = -1;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool wasModal = false;
    // Must be in place before ShowNotice, which returns only once the box is closed. The callback
    // copies out what it sees, because the checks run after the box has gone.
    NextModal<QMessageBox> box([&](QMessageBox &shown) {
        wasModal = shown.isModal();
        caption = shown.windowTitle();
        text = shown.text();
        icon = shown.icon();
        buttonCount = int(shown.buttons().size());
        buttonText = shown.buttons().value(0)->text();
        shown.buttons().value(0)->click();
    });
    ShowNotice("첫째 줄\n\n셋째 줄", MB_ICONINFORMATION);

    // Had no box been answered, the values below would still be the starting ones, such as -1
    // buttons.
    ASSERT_TRUE(box.answered());
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(caption, QStringLiteral("알림"));
    EXPECT_EQ(text, QStringLiteral("첫째 줄\n\n셋째 줄"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttonCount, 1);
    // Qt may mark a shortcut letter with &, which is not part of the word the user reads.
    EXPECT_EQ(buttonText.remove(QLatin1Char('&')), QStringLiteral("확인"));
}

TEST(ErrorDisplay, HandlerErrorIsShownOnceWithTitleIconAndFullStop)
{
    MessageBoxRecorder recorder;
    bool after = false;
    runHandler([&] {
        throw std::runtime_error("Unable to write to /opt/tivoro/TivoroTimer.ini");
        after = true;
    });

    EXPECT_FALSE(after);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, QStringLiteral("티보로 타이머"));
    EXPECT_EQ(
        recorder.boxes[0].text, QStringLiteral("Unable to write to /opt/tivoro/TivoroTimer.ini."));
    EXPECT_EQ(recorder.boxes[0].flags, MB_ICONERROR);
}

// An int is no std::exception and carries no text: the box still opens, but its text stays empty,
// without the full stop that a real message gets.
TEST(ErrorDisplay, AnythingElseThrownShowsAnEmptyMessage)
{
    MessageBoxRecorder recorder;
    runHandler([] { throw 42; });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QString());
}

TEST(ErrorDisplay, HandlerThatSucceedsShowsNothing)
{
    MessageBoxRecorder recorder;
    int calls = 0;
    runHandler([&] { ++calls; });
    // Shows that the handler did run, so the empty list below is not due to a call that never
    // happened.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(recorder.boxes.empty());
}
