// Reading a file whole and replacing it whole, called directly.
#include "settings/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a temporary folder of its own and a path in it where no file exists yet. Its
// write and read use plain streams, so the functions under test are not checked by themselves.
class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(m_dir.isValid());
        folder = QFile::encodeName(m_dir.path()).toStdString();
        path = folder + "/file.ini";
    }
    // Some tests take permissions away. They are given back here, before the destructor of m_dir
    // has to delete the folder and its content.
    void TearDown() override
    {
        ::chmod(folder.c_str(), 0700);
        ::chmod(path.c_str(), 0600);
    }

    void write(const std::string &at, const std::string &bytes) const
    {
        std::ofstream(at, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string read(const std::string &at) const
    {
        std::ifstream in(at, std::ios::binary);
        // Tells a file that cannot be opened from an empty one, which reads as "".
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(none)";
    }
    QStringList entries() const
    {
        // Hidden entries are listed too, so that a leftover temporary file with a leading dot
        // would be noticed.
        QStringList names
            = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    QTemporaryDir m_dir;
    std::string folder;
    std::string path;
};

TEST_F(AtomicFile, ReplacesTheContentWholeAndLeavesNothingElse)
{
    ASSERT_TRUE(replaceFile(path, "first\r\n"));
    EXPECT_EQ(read(path), "first\r\n");

    ASSERT_TRUE(replaceFile(path, "a longer second content\n"));
    // Shorter than what it replaces: overwriting in place without cutting the file would leave the
    // tail of the longer text behind the "3".
    ASSERT_TRUE(replaceFile(path, "3"));
    EXPECT_EQ(read(path), "3");
    EXPECT_EQ(readFile(path), "3");
    EXPECT_EQ(entries(), QStringList { "file.ini" });

    ASSERT_TRUE(replaceFile(path, {}));
    EXPECT_EQ(readFile(path), "");
}

TEST_F(AtomicFile, ReadsNoFileAsEmptyAndRefusesWhatItCannotRead)
{
    // A missing file counts as empty content, while nullopt is kept for something that is there
    // but cannot be read.
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(readFile(path + "/below"), "") << "a file in place of a folder";
    EXPECT_TRUE(entries().isEmpty()) << "reading created something";

    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    EXPECT_EQ(readFile(path), std::nullopt) << "a folder";
    ::rmdir(path.c_str());
    // Nobody writes to the pipe: a read that waited would never end.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(readFile(path), std::nullopt) << "a pipe";
    ::unlink(path.c_str());
    // Root may read a file whatever its permission bits say, so the case would prove nothing
    // there.
    if (::geteuid() != 0) {
        write(path, "secret");
        ::chmod(path.c_str(), 0);
        EXPECT_EQ(readFile(path), std::nullopt) << "a file this user may not read";
    }
}

// A write that fails half-way (here: the file size limit) leaves the old file and no new one.
TEST_F(AtomicFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    write(path, "old");
    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, to 512 bytes against the 1000 written. The hard limit stays,
    // so the old value can be set again.
    const rlimit small { 512, limit.rlim_max };
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept for later, so that the limit and the handler are restored before the test
    // framework writes any output of its own.
    const bool replaced = replaceFile(path, std::string(1000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(entries(), QStringList { "file.ini" });
}

// What no replacement may change.
struct Refusal {
    const char *name;
    // Runs once the file holds "old" and puts the obstacle in place.
    std::function<void(const std::string &folder, const std::string &path)> prepare;
};

// Lets the test framework print the case by name instead of as raw bytes.
void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedReplacement : public AtomicFile, public ::testing::WithParamInterface<Refusal> { };

TEST_P(RefusedReplacement, ReturnsFalseAndLeavesTheFolderAlone)
{
    write(path, "old");
    GetParam().prepare(folder, path);
    // Taken after the preparation, which may itself have changed what is in the folder.
    const QStringList before = entries();

    EXPECT_FALSE(replaceFile(path, "new"));
    ::chmod(folder.c_str(), 0700);
    ::chmod(path.c_str(), 0600);
    // Looked at only once the permissions are back, since a file of mode 0 could not be read to
    // compare it.
    EXPECT_EQ(entries(), before);
    // Where a folder took the file's place there is no content to compare.
    if (QFileInfo(QFile::decodeName(path.c_str())).isFile()) {
        EXPECT_EQ(read(path), "old");
    }
}

// Renaming over a file needs write permission on its folder, not on the file, so the read-only
// files are refused only if their own mode is looked at.
INSTANTIATE_TEST_SUITE_P(AtomicFile, RefusedReplacement,
    ::testing::Values(
        Refusal { "ReadOnlyFile",
            [](const std::string &, const std::string &path) { ::chmod(path.c_str(), 0444); } },
        Refusal { "FileWithoutAnyWriteBit",
            [](const std::string &, const std::string &path) { ::chmod(path.c_str(), 0); } },
        Refusal { "ReadOnlyFolder",
            [](const std::string &folder, const std::string &) { ::chmod(folder.c_str(), 0555); } },
        Refusal { "FolderInPlaceOfTheFile", [](const std::string &, const std::string &path) {
                     ::unlink(path.c_str());
                     ::mkdir(path.c_str(), 0700);
                 } }));

// A link of this user's is followed and stays a link; one that leads nowhere gets its file.
TEST_F(AtomicFile, ReplacesThroughATrustedLinkAndKeepsTheLink)
{
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("sub/real.ini", path.c_str()), 0);
    // The dangling round comes first, while sub/real.ini does not exist yet; replacing through the
    // link creates it for the second round.
    for (const bool dangling : { true, false }) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        if (!dangling)
            write(folder + "/sub/real.ini", "old");
        EXPECT_EQ(readFile(path), dangling ? "" : "old");
        ASSERT_TRUE(replaceFile(path, dangling ? "made" : "replaced"));
        EXPECT_EQ(read(folder + "/sub/real.ini"), dangling ? "made" : "replaced");
        struct stat status { };
        // lstat describes the link itself, where stat would follow it and report the file behind
        // it.
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
    }
}

// Another user's link could lead the write anywhere: neither followed nor replaced.
TEST_F(AtomicFile, LinkOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link to another user";
    write(folder + "/real.ini", "old");
    ASSERT_EQ(::symlink("real.ini", path.c_str()), 0);
    // lchown changes the owner of the link and leaves that of real.ini alone.
    ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);

    EXPECT_EQ(readFile(path), std::nullopt);
    EXPECT_FALSE(replaceFile(path, "new"));
    // The refusal must protect the file behind the link as well as the link.
    EXPECT_EQ(read(folder + "/real.ini"), "old");
    struct stat status { };
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

} // namespace
