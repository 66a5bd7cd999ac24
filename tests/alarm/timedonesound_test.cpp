/*
 * Follows the end-of-countdown alarm from the window's timer, or from a direct call to
 * PlayTimeDoneSound, down to the player calls that an AlarmRecorder collects. Each alarm is
 * expected as a stop followed by a file, with a named event after it when the file hangs. The
 * recorder's calls() empties the log as it reads it, so each check sees only what happened since
 * the one before.
 */
#include "app/cmain.h"
#include "countdown/formmaintimer.h"
#include "platform/executablefolder.h"
#include "settings/gstate.h"
#include "support/mainwindowfixture.h"
#include "support/soundrecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Calls = std::vector<std::string>;

class TimeDoneSoundFixture : public MainWindowFixture {
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // The working folder belongs to the whole process; without this, later tests would run in
        // the folder that one test here moves to.
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }
    std::string makeSound(const char *name)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        // EXPECT, not ASSERT: a failing ASSERT returns without a value, which a function returning
        // a string cannot do.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFile::encodeName(path).toStdString();
    }
    static std::string defaultSound() { return platform::executableFolder() + "/timedone.wav"; }

    AlarmRecorder alarm;
};

TEST_F(TimeDoneSoundFixture, TimeUpAndReplaysPlayTheSoundChosenAtThatMoment)
{
    TFormMainTimer &w = create();
    GState.UserTimeDoneSound = makeSound("pasta.wav");
    // One second is two ticks: the first only blanks the colon, the second reaches 0 and sounds
    // the alarm.
    w.StartCountdown(1);
    w.Timer1Timer();
    EXPECT_EQ(alarm.calls(), Calls {});
    w.Timer1Timer();
    EXPECT_EQ(alarm.calls(), (Calls { "stop", "file " + GState.UserTimeDoneSound }));

    // A sound chosen while the notice is open is used from the next replay on.
    GState.ReplaySound = true;
    GState.MsgWindowOpen = true;
    const std::string rice = makeSound("rice.wav");
    GState.UserTimeDoneSound = rice;
    // Replays come every 60 ticks counted from time-up, so 59 stay silent and the next one plays.
    for (int tick = 0; tick < 59; ++tick)
        w.Timer1Timer();
    EXPECT_EQ(alarm.calls(), Calls {});
    w.Timer1Timer();
    EXPECT_EQ(alarm.calls(), (Calls { "stop", "file " + rice }));

    // Deleted since it was chosen: the default, with no word to the user.
    ASSERT_TRUE(QFile::remove(QFile::decodeName(rice.c_str())));
    for (int tick = 0; tick < 60; ++tick)
        w.Timer1Timer();
    EXPECT_EQ(alarm.calls(), (Calls { "stop", "file " + defaultSound() }));
}

TEST_F(TimeDoneSoundFixture, TheDefaultSoundIsFoundBesideTheProgramWhereverTheWorkingFolderIs)
{
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // A decoy: a default looked up by relative path would find this one instead of the file beside
    // the program.
    makeSound("timedone.wav");
    CMainObject.PlayTimeDoneSound({});
    EXPECT_EQ(alarm.calls(), (Calls { "stop", "file " + defaultSound() }));
}

// A sound file that cannot be opened at once, or that the player cannot start, never silences
// an alarm, and PlayTimeDoneSound never waits for it.
TEST_F(TimeDoneSoundFixture, ASoundThatWouldHangGivesWayToTheNextEveryTime)
{
    const std::string pipe = QFile::encodeName(folder.filePath("pipe.wav")).toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string slow = makeSound("slow.wav");
    {
        const std::lock_guard lock(alarm.log->mutex);
        alarm.log->hanging = { slow };
    }

    for (int round = 0; round < 2; ++round) {
        CMainObject.PlayTimeDoneSound(pipe);
        EXPECT_EQ(alarm.calls(), (Calls { "stop", "file " + defaultSound() })) << round;
    }
    for (int round = 0; round < 2; ++round) {
        CMainObject.PlayTimeDoneSound(slow);
        EXPECT_EQ(alarm.log->awaitCalls(3),
            (Calls { "stop", "file " + slow, "event alarm-clock-elapsed" }))
            << round;
        // awaitCalls leaves the calls in the log; this empties it for the next round.
        alarm.calls();
    }
}

} // namespace
