// The strip's menu opens the two dialogs modally, owned by the strip, and destroys them after.
#include "countdown/formmaintimer.h"
#include "dialogs/formabout.h"
#include "dialogs/formoption.h"
#include "settings/gstate.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxrecorder.h"
#include "support/nextmodal.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One menu entry: the handler is a pointer to member so the test can call it directly, and the
// meta object identifies the exact class of dialog expected, not merely a base of it.
struct MenuItem {
    const char *name;
    void (TFormMainTimer::*click)();
    const QMetaObject *dialog;
};
void PrintTo(const MenuItem &item, std::ostream *out)
{
    *out << item.name;
}

class MenuOpensDialog : public MainWindowFixture, public ::testing::WithParamInterface<MenuItem> {
protected:
    void SetUp() override
    {
        // This override hides the fixture's own set-up, so that has to be called before the strip
        // is created.
        MainWindowFixture::SetUp();
        create();
    }

    MessageBoxRecorder boxes;
};

} // namespace

TEST_P(MenuOpensDialog, ModallyOwnedByTheStripAndDestroyedAfter)
{
    // Armed before the click, because a modal dialog holds the click handler until it closes. The
    // checks therefore run while the dialog is up, and the close at their end lets the handler
    // return.
    NextModal<> modal([&](QWidget &dialog) {
        EXPECT_EQ(dialog.metaObject(), GetParam().dialog);
        EXPECT_EQ(dialog.parentWidget(), window.get());
        EXPECT_TRUE(dialog.isModal());
        dialog.close();
    });
    (window.get()->*GetParam().click)();

    EXPECT_TRUE(modal.answered());
    // A deferred delete waits for an event loop to handle it. None runs in the test body, so the
    // event is delivered by hand before looking for leftover dialogs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<QDialog *>().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuOpensDialog,
    ::testing::Values(
        MenuItem { "Options", &TFormMainTimer::N3Click, &TFormOption::staticMetaObject },
        MenuItem { "About", &TFormMainTimer::N5Click, &TFormAbout::staticMetaObject }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MenuOpensDialog, OptionsOkSavesTheStripWhereItStandsNow)
{
    // Moved after creation, so the saved corner must come from where the window is now.
    window->move(333, 222);
    NextModal<TFormOption> options([](TFormOption &dialog) { dialog.dxButton1Click(); });
    window->N3Click();
    ASSERT_TRUE(options.answered());
    QFile file(folder.filePath(QStringLiteral("TivoroTimer.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("MainX=333\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("MainY=222\r\n")) << saved.constData();
}
