#include "app/notices.h"
#include "app/terminationsignals.h"
#include "support/nextmodal.h"

#include <QApplication>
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
        closeOnTerminationSignals(&window);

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
