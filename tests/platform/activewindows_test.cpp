#include "platform/activewindows.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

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
