/*
 * Drives the options dialog through its real controls and watches three places: the global
 * settings, the settings file in a temporary folder, and the message boxes. A dialog is filled
 * from the globals when it opens, keeps changes to itself, and on Ok stores them in the globals
 * and then in the file. The tests therefore set up globals or file first, open, click, and
 * compare. The file chooser is replaced by a callback that returns a prepared answer.
 */
#include "app/cmain.h"
#include "dialogs/formoption.h"
#include "layoutchecks.h"
#include "platform/filechooser.h"
#include "platform/tdxbutton.h"
#include "settings/gstate.h"
#include "support/accessiblenames.h"
#include "support/freshglobals.h"
#include "support/messageboxrecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <sys/stat.h>

namespace {

const char *const warning = "wav 파일만 허용합니다. wav 파일을 지정하세요.";

// The shared setting for these tests: fresh globals, a folder of its own for the settings file,
// recorded message boxes and a scripted file chooser.
class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        GState.ShowMsgWindow = true;
        // The same corner as in handEdited, so saving without loading that file first still leaves
        // its two position lines as they are.
        GState.MainX = 812;
        GState.MainY = 40;
        // The callback captures this fixture, so TearDown() has to remove it before the fixture
        // goes away. It logs the request and answers with chooserAnswer, where no value means
        // cancelled.
        platform::setFileChooserSeam([this](const platform::OpenFileRequest &request) {
            requests.push_back(request);
            return chooserAnswer;
        });
    }
    void TearDown() override
    {
        // The dialog goes first, while the chooser callback it may use is still in place.
        dialog.reset();
        platform::setFileChooserSeam({});
    }

    // Settings that the controls should show must be in GState before this call. Calling it again
    // replaces the previous dialog, so references to that one are then dead.
    TFormOption &open()
    {
        dialog = std::make_unique<TFormOption>(nullptr);
        dialog->show();
        return *dialog;
    }
    template<typename T> T *child(const char *name) const
    {
        T *found = dialog->findChild<T *>(QString::fromLatin1(name));
        // Reports a missing control without returning early, since fatal assertions can't be used
        // in a function that returns a value.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char *button) { QTest::mouseClick(child<TdxButton>(button), Qt::LeftButton); }
    QString edit() const { return child<QLineEdit>("EditSoundFile")->text(); }

    QString settingsPath() const { return folder.filePath(QStringLiteral("TivoroTimer.ini")); }
    void writeSettings(const QByteArray &bytes)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray settings() const
    {
        QFile file(settingsPath());
        // The placeholder tells a missing file from an empty one in a comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }

    // The order of these members matters: globals takes the folder's path when it is built, and
    // members are destroyed in reverse, so the dialog goes before what it works with and the
    // folder goes last.
    QTemporaryDir folder;
    FreshGlobals globals { folder.path().toStdString() };
    MessageBoxRecorder boxes;
    std::optional<std::string> chooserAnswer;
    std::vector<platform::OpenFileRequest> requests;
    std::unique_ptr<TFormOption> dialog;
};

// A file by hand, with a comment, and a corner no "Ok" has stored.
const QByteArray handEdited = "; kept by hand\r\n"
                              "[Control]\r\n"
                              "ShowMsgWindow=1\r\n"
                              "ReplaySound=0\r\n"
                              "[Data]\r\n"
                              "MainX=812\r\n"
                              "MainY=40\r\n"
                              "UserTimeDoneSound=/snd/old.wav\r\n"
                              "MsgWindowPosition=5\r\n";

} // namespace

const char *const unsavable = "파일 이름에 줄바꿈 문자가 있거나 경로가 너무 길어 설정 파일에 "
                              "저장할 수 없습니다. 다른 wav 파일을 지정하세요.";

// A path the chooser returns, with the warning it should raise.
struct ChosenFile {
    std::string path;
    const char *warning; // none: accepted
};
// Cut to 40 bytes because two of the paths are about two thousand long; PrintToString also escapes
// the line breaks that others contain.
void PrintTo(const ChosenFile &file, std::ostream *out)
{
    *out << ::testing::PrintToString(file.path.substr(0, 40))
         << (file.warning ? " refused" : " accepted");
}

class ChosenFileExtension : public OptionsDialog,
                            public ::testing::WithParamInterface<ChosenFile> { };

// A refused path must leave the previous one in the edit, and Ok then has to save that one. The
// length cases sit on the border: 1 + 2043 + 4 = 2048 bytes is refused, 2047 is accepted.
TEST_P(ChosenFileExtension, OnlyWavInAnyCaseReachesTheEdit)
{
    const ChosenFile &c = GetParam();
    GState.UserTimeDoneSound = "/snd/previous.wav";
    open();
    chooserAnswer = c.path;
    click("dxButton2");

    const std::string kept = c.warning ? "/snd/previous.wav" : c.path;
    EXPECT_EQ(dialog->soundFile(), kept); // in its own letter case
    EXPECT_EQ(edit(), QString::fromStdString(kept));
    if (!c.warning) {
        EXPECT_TRUE(boxes.boxes.empty());
    } else {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("경고"));
        EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(c.warning));
        EXPECT_EQ(boxes.boxes[0].flags, MB_ICONWARNING);
    }
    EXPECT_EQ(GState.UserTimeDoneSound, "/snd/previous.wav"); // nothing stored before "Ok"
    EXPECT_TRUE(dialog->isVisible());

    // Whatever was refused, "Ok" saves what the edit shows.
    click("dxButton1");
    // The count is unchanged from before the click: Ok does not warn a second time about a path
    // already refused.
    EXPECT_EQ(boxes.boxes.size(), c.warning ? 1u : 0u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(GState.UserTimeDoneSound, kept);
    // Reads the file back into the globals, which shows that the path survived being written and
    // parsed, not just that it stayed in memory.
    CMainObject.LoadSettings();
    EXPECT_EQ(GState.UserTimeDoneSound, kept);
}

// The rule's cases are the rule's own test; these show the dialog keeps to it.
INSTANTIATE_TEST_SUITE_P(Extensions, ChosenFileExtension,
    ::testing::Values(ChosenFile { "/home/cook/소리/bell.WAV", nullptr },
        ChosenFile { "/home/cook/alarm.wav.bak", warning },
        ChosenFile { "/home/cook/a\nMainY=1\n.wav", unsavable },
        ChosenFile { "/home/cook/a\r.wav", unsavable },
        ChosenFile { "/" + std::string(2043, 's') + ".wav", unsavable },
        ChosenFile { "/" + std::string(2042, 's') + ".wav", nullptr }));

TEST_F(OptionsDialog, TheChooserIsAskedForWavFilesAndItsCancelChangesNothing)
{
    GState.UserTimeDoneSound = "/snd/previous.wav";
    open();
    // An empty optional stands for the user cancelling the chooser, which must neither change the
    // edit nor raise a warning.
    chooserAnswer = std::nullopt;
    click("dxButton2");

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("원하는 wav 파일을 고르세요."));
    EXPECT_EQ(requests[0].filter, QStringLiteral("*.wav"));
    EXPECT_EQ(requests[0].defaultExtension, QStringLiteral("wav"));
    EXPECT_EQ(edit(), QStringLiteral("/snd/previous.wav"));
    EXPECT_TRUE(boxes.boxes.empty());

    // A refused choice after an accepted one keeps the accepted one.
    chooserAnswer = "/home/cook/bell.WAV";
    click("dxButton2");
    // The earlier choice was accepted without a box, so the single box counted below belongs to
    // this refusal.
    chooserAnswer = "/home/cook/song.mp3";
    click("dxButton2");
    EXPECT_EQ(edit(), QStringLiteral("/home/cook/bell.WAV"));
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Settings before opening, the corner button that should be checked, and the position Ok should
// write back. The last can differ from the first because two buttons can express just two values.
struct Stored {
    bool showMsgWindow;
    bool replaySound;
    int32_t position;
    const char *checkedCorner;
    int32_t storedPosition;
};
void PrintTo(const Stored &s, std::ostream *out)
{
    *out << "MsgWindowPosition " << s.position;
}

class FilledFromGState : public OptionsDialog, public ::testing::WithParamInterface<Stored> { };

TEST_P(FilledFromGState, ControlsShowTheSettingsAndOkStoresThemBack)
{
    const Stored &s = GetParam();
    GState.ShowMsgWindow = s.showMsgWindow;
    GState.ReplaySound = s.replaySound;
    GState.MsgWindowPosition = s.position;
    GState.UserTimeDoneSound = "/snd/bell.wav";
    open();

    EXPECT_EQ(child<QCheckBox>("CBShowMsgWindow")->isChecked(), s.showMsgWindow);
    EXPECT_EQ(child<QCheckBox>("CBReplaySound")->isChecked(), s.replaySound);
    EXPECT_TRUE(child<QRadioButton>(s.checkedCorner)->isChecked());
    // Adding the two booleans gives 1 only if exactly one corner is checked.
    EXPECT_EQ(
        child<QRadioButton>("RBPos1")->isChecked() + child<QRadioButton>("RBPos2")->isChecked(), 1);
    EXPECT_EQ(edit(), QStringLiteral("/snd/bell.wav"));

    click("dxButton1");
    EXPECT_EQ(GState.ShowMsgWindow, s.showMsgWindow);
    EXPECT_EQ(GState.ReplaySound, s.replaySound);
    // 0 is the left corner and comes back as 0. Any other tested value, such as 2, -1 or the
    // smallest integer, shows as the right corner and is stored as 1.
    EXPECT_EQ(GState.MsgWindowPosition, s.storedPosition);
    EXPECT_EQ(GState.UserTimeDoneSound, "/snd/bell.wav");
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Settings, FilledFromGState,
    ::testing::Values(Stored { true, false, 0, "RBPos1", 0 },
        Stored { false, true, 1, "RBPos2", 1 }, Stored { true, true, 2, "RBPos2", 1 },
        Stored { false, false, -1, "RBPos2", 1 }, Stored { true, false, INT32_MIN, "RBPos2", 1 }));

TEST_F(OptionsDialog, OkStoresTheChoiceAndSavesTheFileAtOnce)
{
    writeSettings(handEdited);
    GState.UserTimeDoneSound = "/snd/old.wav";
    // Neither 0 nor 1, so picking the left corner below is a real change to the file's last line.
    GState.MsgWindowPosition = 5;
    open();
    // Both boxes start in the state the file records, so one click each turns replays on and
    // notices off.
    QTest::mouseClick(child<QCheckBox>("CBReplaySound"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>("CBShowMsgWindow"), Qt::LeftButton);
    QTest::mouseClick(child<QRadioButton>("RBPos1"), Qt::LeftButton);
    chooserAnswer = "/home/cook/소리/bell.WAV";
    click("dxButton2");
    EXPECT_EQ(settings(), handEdited); // nothing is saved before "Ok"

    click("dxButton1");
    // Values are replaced in place: the comment, the sections and the order of the lines all stay,
    // and the corner of the window is written as it was.
    EXPECT_EQ(settings(),
        QByteArray("; kept by hand\r\n"
                   "[Control]\r\n"
                   "ShowMsgWindow=0\r\n"
                   "ReplaySound=1\r\n"
                   "[Data]\r\n"
                   "MainX=812\r\n"
                   "MainY=40\r\n"
                   "UserTimeDoneSound=/home/cook/소리/bell.WAV\r\n"
                   "MsgWindowPosition=0\r\n"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected); // the caller looks at no result
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(OptionsDialog, OkWithoutChangesWritesTheSameValuesAndKeepsBytesOfOtherCodePages)
{
    // A path a Korean desktop of old wrote in its own code page, not UTF-8.
    const QByteArray legacy = "/snd/\xbe\xcb\xb6\xf7.wav";
    QByteArray before = handEdited;
    before.replace("/snd/old.wav", legacy);
    // Ok would turn a 5 into a 1, so the file starts with 1 here; otherwise it could not come back
    // byte for byte.
    before.replace("MsgWindowPosition=5", "MsgWindowPosition=1");
    writeSettings(before);
    // Loading brings the path's raw bytes into GState. They are not valid UTF-8, so a trip through
    // the edit's QString text would not give them back; the dialog must keep the path apart from
    // what it displays.
    CMainObject.LoadSettings();
    open();
    click("dxButton1");
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(GState.UserTimeDoneSound, legacy.toStdString());
}

// A way of leaving the dialog without Ok. The action is a plain function pointer, so the lambdas
// in the table may not capture and receive the dialog as an argument.
struct Dismissal {
    const char *name;
    bool clearFirst;
    void (*dismiss)(TFormOption &);
};
void PrintTo(const Dismissal &d, std::ostream *out)
{
    *out << d.name;
}

class DismissedDialog : public OptionsDialog, public ::testing::WithParamInterface<Dismissal> { };

TEST_P(DismissedDialog, ChangesNothing)
{
    writeSettings(handEdited);
    CMainObject.LoadSettings();
    // A copy taken before the dialog opens, to compare with afterwards.
    const G_STRUCT_tag before = GState;
    open();
    // Several settings are changed first, so that dismissing has something to discard.
    QTest::mouseClick(child<QCheckBox>("CBReplaySound"), Qt::LeftButton);
    QTest::mouseClick(child<QRadioButton>("RBPos1"), Qt::LeftButton);
    chooserAnswer = "/home/cook/new.wav";
    click("dxButton2");
    if (GetParam().clearFirst) {
        click("dxButton4");
        EXPECT_EQ(edit(), QString());
    }
    GetParam().dismiss(*dialog);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(settings(), handEdited);
    EXPECT_EQ(GState.ReplaySound, before.ReplaySound);
    // Still the odd value from the file: even the adjustment to 0 or 1 happens on Ok alone.
    EXPECT_EQ(GState.MsgWindowPosition, 5);
    EXPECT_EQ(GState.UserTimeDoneSound, "/snd/old.wav");
}

// The lambda at the end turns the names into parts of test names, so they must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Dialog, DismissedDialog,
    ::testing::Values(Dismissal { "Cancel", false,
                          [](TFormOption &d) {
                              QTest::mouseClick(
                                  d.findChild<TdxButton *>("dxButton3"), Qt::LeftButton);
                          } },
        Dismissal { "ClearThenCancel", true,
            [](TFormOption &d) {
                QTest::mouseClick(d.findChild<TdxButton *>("dxButton3"), Qt::LeftButton);
            } },
        Dismissal { "CloseBox", false, [](TFormOption &d) { d.close(); } },
        Dismissal { "Escape", false, [](TFormOption &d) { QTest::keyClick(&d, Qt::Key_Escape); } }),
    [](const auto &info) { return std::string(info.param.name); });

// Return is Ok from every control but a push button, which Return presses instead.
TEST_F(OptionsDialog, ReturnIsOkWhereverTheKeyboardIsButOnAPushButton)
{
    // Whether Return stored anything is read from ReplaySound, which is switched on in the dialog
    // before the key is pressed. Ok stores it and closes, Cancel closes without storing, and Clear
    // does neither.
    const struct {
        const char *focused;
        bool stored;
        bool open;
    } cases[] = {
        { "CBReplaySound", true, false }, { "CBShowMsgWindow", true, false },
        { "RBPos1", true, false }, { "RBPos2", true, false }, { "EditSoundFile", true, false },
        { "dxButton1", true, false }, // Ok
        { "dxButton3", false, false }, // Cancel
        { "dxButton4", false, true }, // Clear
    };
    for (const auto &c : cases) {
        // An earlier case may have stored true, which would make the next one look stored as well.
        GState.ReplaySound = false;
        open();
        dialog->activateWindow();
        // Keyboard focus is given to widgets of the active window, so the test waits for
        // activation before it sets and checks the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Done before the focus is placed, because clicking the box can move the focus to it.
        QTest::mouseClick(child<QCheckBox>("CBReplaySound"), Qt::LeftButton);
        QWidget *focused = child<QWidget>(c.focused);
        focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focused) << c.focused;
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(GState.ReplaySound, c.stored) << c.focused;
        EXPECT_EQ(dialog->isVisible(), c.open) << c.focused;
    }
}

TEST_F(OptionsDialog, ClearThenOkStoresTheDefaultSound)
{
    writeSettings(handEdited);
    CMainObject.LoadSettings();
    open();
    click("dxButton4");
    EXPECT_EQ(GState.UserTimeDoneSound, "/snd/old.wav"); // only "Ok" stores
    click("dxButton1");
    EXPECT_EQ(GState.UserTimeDoneSound, "");
    // The path line stays with nothing after the equals sign, and the file's position 5 becomes 1,
    // as the dialog showed it as the right corner.
    EXPECT_TRUE(settings().contains("\r\nUserTimeDoneSound=\r\nMsgWindowPosition=1\r\n"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(OptionsDialog, FailedSaveShowsTheErrorKeepsTheDialogOpenAndTheNewValues)
{
    writeSettings(handEdited);
    CMainObject.LoadSettings();
    // Read-only makes the save fail. The test needs a user bound by permission bits; root would
    // write the file regardless.
    ASSERT_EQ(::chmod(settingsPath().toLocal8Bit().constData(), 0444), 0);
    open();
    QTest::mouseClick(child<QCheckBox>("CBReplaySound"), Qt::LeftButton);
    click("dxButton4");
    click("dxButton1");

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("티보로 타이머"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Unable to write to ") + settingsPath() + ".");
    EXPECT_EQ(boxes.boxes[0].flags, MB_ICONERROR);
    EXPECT_TRUE(dialog->isVisible());
    // The globals take the new values before the file is written, and a failed write does not roll
    // them back. The program goes on with settings that the file, unchanged below, does not have
    // yet.
    EXPECT_TRUE(GState.ReplaySound);
    EXPECT_EQ(GState.UserTimeDoneSound, "");
    EXPECT_EQ(GState.MsgWindowPosition, 1);
    EXPECT_EQ(settings(), handEdited);

    // Once the file may be written again, a second "Ok" saves and closes.
    ASSERT_EQ(::chmod(settingsPath().toLocal8Bit().constData(), 0644), 0);
    // The dialog stayed open with its choices, so nothing has to be entered again.
    click("dxButton1");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(settings().contains("\r\nReplaySound=1\r\n"));
}

TEST_F(OptionsDialog, LayoutFitsAndTabsFromOkThroughTheGroups)
{
    open();
    EXPECT_EQ(dialog->size(), QSize(459, 242));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    expectNothingCutOff(*dialog);
    EXPECT_EQ(
        child<QLineEdit>("EditSoundFile")->palette().color(QPalette::Base), QColor(166, 202, 240));
    EXPECT_TRUE(child<QLineEdit>("EditSoundFile")->isReadOnly());

    // RBPos2 is missing on purpose: the two corners form one exclusive group, which Tab enters at
    // a single button.
    const char *const order[] = { "dxButton1", "dxButton3", "EditSoundFile", "dxButton2",
        "dxButton4", "CBReplaySound", "CBShowMsgWindow", "RBPos1" };
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(order[0]));
    // The first entry already has the focus when the dialog opens, so tabbing starts with the
    // second. Each key goes to whichever widget has the focus at that point, and so follows the
    // real chain.
    for (const char *next : std::span(order).subspan(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(next)) << next;
    }

    // The two corners belong to one group: one click moves the choice.
    QTest::mouseClick(child<QRadioButton>("RBPos2"), Qt::LeftButton);
    EXPECT_FALSE(child<QRadioButton>("RBPos1")->isChecked());
}

TEST_F(OptionsDialog, EveryControlHasAnAccessibleName)
{
    // The edit must hold a path for its check below to mean anything, since that path must not be
    // used as its name.
    GState.UserTimeDoneSound = "/snd/bell.wav";
    expectAccessibleNames(&open(),
        {
            { "GroupBox1", "사운드" },
            { "CBReplaySound", "알림창이 떠 있는 동안 반복해서 울림. 울림 간격은 30초 단위." },
            { "Label3", "시간이 되었을 때의사용자 효과음 파일 지정하기" },
            { "dxButton4", "Clear" },
            // The edit is named by the label above it, not by the path it holds.
            { "EditSoundFile", "시간이 되었을 때의사용자 효과음 파일 지정하기" },
            { "dxButton2", "효과음 파일 찾아보기" },
            { "GroupBox2", "알림창" },
            { "CBShowMsgWindow", "시간이 되면  알림창 띄우기" },
            { "RBPos1", "좌측 하단에 표시" },
            { "RBPos2", "우측 하단에 표시" },
            { "dxButton1", "Ok" },
            { "dxButton3", "Cancel" },
        });
}
