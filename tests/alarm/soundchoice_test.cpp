/*
 * Checks which path chooseTimeDoneSound picks: the user's own when it leads to a regular file,
 * otherwise timedone.wav in the program's folder. One test fills a temporary folder with files, a
 * directory, a pipe and links, then runs a table of paths against it. QTemporaryDir removes the
 * folder when the test ends, so nothing is left for a later run.
 */
#include "alarm/soundchoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

void makeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("RIFF");
}

TEST(SoundChoice, PlaysTheUsersFileOnlyWhenItIsAFileThatIsThere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const std::string exeFolder = "/opt/tivoro";
    const std::string fallback = "/opt/tivoro/timedone.wav";

    makeFile(dir.filePath("present.wav"));
    makeFile(dir.filePath("deleted.wav"));
    // Made and then removed, so the path is well formed and its folder is real; only the file
    // itself is missing.
    ASSERT_TRUE(QFile::remove(dir.filePath("deleted.wav")));
    ASSERT_TRUE(dir.mkdir("folder.wav"));
    makeFile(dir.filePath("old.wav"));
    const utimbuf epoch { 0, 0 }; // 1970: no date an old directory search could hold
    ASSERT_EQ(::utime(QFile::encodeName(dir.filePath("old.wav")).constData(), &epoch), 0);
    makeFile(dir.filePath("al*rm?.wav"));
    // Gives the pattern *.wav something to match, so a chooser that expanded wildcards would fail
    // that case.
    makeFile(dir.filePath("any.wav"));
    // Opening a pipe nobody writes would wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.wav")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("pipe.wav"), dir.filePath("pipelink.wav")));
    ASSERT_TRUE(QFile::link(dir.filePath("present.wav"), dir.filePath("link.wav")));

    const auto at = [&](const char *name) {
        return QFile::encodeName(dir.filePath(QString::fromUtf8(name))).toStdString();
    };
    const struct {
        const char *what;
        std::string userPath;
        std::string expected;
    } cases[] = {
        { "empty", "", fallback },
        { "present", at("present.wav"), at("present.wav") },
        { "deleted after it was chosen", at("deleted.wav"), fallback },
        { "a folder", at("folder.wav"), fallback },
        { "a file last written in 1970", at("old.wav"), at("old.wav") },
        { "a name with * and ?", at("al*rm?.wav"), at("al*rm?.wav") },
        { "a pattern is no name", at("*.wav"), fallback },
        { "a folder's trailing slash", at("present.wav") + "/", fallback },
        { "a pipe", at("pipe.wav"), fallback },
        { "a link to a pipe", at("pipelink.wav"), fallback },
        { "a link to a file", at("link.wav"), at("link.wav") },
        { "a device", "/dev/null", fallback },
    };
    for (const auto &c : cases)
        EXPECT_EQ(chooseTimeDoneSound(c.userPath, exeFolder), c.expected) << c.what;

    // A separator is added only where the folder lacks one: "/" gives /timedone.wav, not
    // //timedone.wav, and /opt/tivoro/ gives the same path as /opt/tivoro.
    EXPECT_EQ(chooseTimeDoneSound("", "/"), "/timedone.wav");
    EXPECT_EQ(chooseTimeDoneSound("", "/opt/tivoro/"), fallback);
}

} // namespace
