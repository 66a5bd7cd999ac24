#include "app/notices.h"
#include "platform/windowservices.h"
#include "support/nextmodal.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>

// The end of a session arrives as a signal, possibly while a notice waits for the user.
TEST(TerminationSignals, CloseTheWindowAndAnyBoxInFrontOfIt)
{
    for (int signal : { SIGTERM, SIGINT, SIGHUP }) {
        QWidget window;
        window.show();
        platform::closeOnTerminationSignals(&window);

        NextModal<> box([signal](QWidget &) { ::raise(signal); });
        // Should the signal go unheard, this ends the test instead of hanging it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        watchdog.start(5000);

        ShowNotice("지금은 타이머가 동작중이 아닙니다.", MB_ICONINFORMATION);
        QApplication::processEvents();

        EXPECT_TRUE(box.answered()) << signal;
        EXPECT_TRUE(watchdog.isActive()) << signal; // ended by the signal, not the watchdog
        EXPECT_FALSE(window.isVisible()) << signal;
    }
}

// A click on a window that a dialog blocks makes the window manager activate that window; the
// dialog is what can take the keys.
TEST(BlockingDialog, TakesTheKeyboardWheneverTheWindowItBlocksIsMadeActive)
{
    QWidget window;
    platform::forwardToBlockingDialog(&window);
    window.show();
    const auto hasKeyboard = [](QWidget *which) {
        return QTest::qWaitFor(
            [which] { return QGuiApplication::focusWindow() == which->windowHandle(); }, 1000);
    };
    for (const Qt::WindowModality modality : { Qt::WindowModal, Qt::ApplicationModal }) {
        QDialog dialog(&window);
        dialog.setWindowModality(modality);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(hasKeyboard(&dialog)) << modality;
        window.activateWindow();
        EXPECT_TRUE(hasKeyboard(&dialog)) << modality;
        QApplication::processEvents();
        EXPECT_EQ(QGuiApplication::focusWindow(), dialog.windowHandle()) << modality;
    }
    // With no dialog open the window keeps the keyboard it was given.
    window.activateWindow();
    EXPECT_TRUE(hasKeyboard(&window));
}
