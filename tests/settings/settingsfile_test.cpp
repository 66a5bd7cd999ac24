#include "platform/executablefolder.h"
#include "settings/gstate.h"
#include "settings/settingsfile.h"
#include "settingsfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(SettingsFile, MissingFileGivesDefaultsAndTheFirstSaveMakesBothSections)
{
    GState.MsgWindowOpen = true;
    EXPECT_EQ(load(), Values {});
    EXPECT_TRUE(GState.MsgWindowOpen) << "not a setting";
    EXPECT_TRUE(entries().isEmpty()) << "loading created something";

    saveSettings(GState, folder);
    EXPECT_EQ(readFile(),
        "[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n[Data]\r\nMainX=200\r\nMainY=100\r\n"
        "UserTimeDoneSound=\r\nMsgWindowPosition=0\r\n");
}

// Text in UTF-16 after its byte-order mark, as an editor saves "Unicode".
std::string utf16(std::u16string_view text, bool bigEndian = false)
{
    std::string bytes;
    for (const char16_t unit : std::u16string(u"\uFEFF") + std::u16string(text)) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// A comment line of unpaired surrogates before the text.
std::u16string withLoneSurrogates(std::u16string_view text)
{
    std::u16string line = u"; ";
    for (const char16_t unit : { 0xD800, 0x41, 0xDBFF, 0xDC00, 0xDC41, 0xDFFF, 0xDCED, 0xDCA0,
             0xDC80, 0x20, 0xDCED, 0xDCFF })
        line += unit;
    return line + u"\r\n" + std::u16string(text);
}

// How the file's bytes become text is the disk's part; the rules of the text have their own table.
std::vector<HandEdited> handEditedFiles()
{
    return {
        { "Utf16LittleEndianStaysUtf16",
            utf16(u"; \U0001F514 종\r\n[Control]\r\nShowMsgWindow=0\r\n[Data]\r\n"
                  u"UserTimeDoneSound=/소리/종.wav\r\n"),
            Values().show(false).sound("/소리/종.wav"),
            utf16(u"; \U0001F514 종\r\n[Control]\r\nShowMsgWindow=0\r\nReplaySound=0\r\n[Data]\r\n"
                  u"UserTimeDoneSound=/소리/종.wav\r\nMainX=200\r\nMainY=100\r\n"
                  u"MsgWindowPosition=0\r\n") },
        { "Utf16BigEndianStaysUtf16", utf16(u"[Data]\r\nMainX=5\r\n", true), Values().x(5),
            utf16(u"[Data]\r\nMainX=5\r\nMainY=100\r\nUserTimeDoneSound=\r\n"
                  u"MsgWindowPosition=0\r\n[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n",
                true) },
        { "Utf16MarkAlone", utf16(u""), {},
            utf16(u"[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n"
                  u"[Data]\r\nMainX=200\r\nMainY=100\r\nUserTimeDoneSound=\r\nMsgWindowPosition="
                  u"0\r\n") },
        // Half a character at the end cannot be read; the rest of the file is, and the half
        // stays at the end.
        { "Utf16WithAnOddLastByte", utf16(u"[Data]\r\nMainX=5\r\n") + "\x41", Values().x(5),
            utf16(u"[Data]\r\nMainX=5\r\nMainY=100\r\nUserTimeDoneSound=\r\n"
                  u"MsgWindowPosition=0\r\n[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n")
                + "\x41" },
        // Unpaired surrogates of every kind, and three that stand for bytes which, together,
        // look like one, all kept unit for unit.
        { "Utf16UnpairedSurrogatesStay", utf16(withLoneSurrogates(u"[Data]\r\nMainX=5\r\n")),
            Values().x(5),
            utf16(withLoneSurrogates(u"[Data]\r\nMainX=5\r\nMainY=100\r\nUserTimeDoneSound=\r\n"
                                     u"MsgWindowPosition=0\r\n[Control]\r\nShowMsgWindow=1\r\n"
                                     u"ReplaySound=0\r\n")) },
        // Two bytes that merely look like a mark before plain 8-bit text: bytes, read and kept.
        { "MarkLikeBytesBeforeEightBitText", "\xFF\xFE; \xC1\xBE\r\n[Data]\r\nMainX=5\r\n",
            Values().x(5),
            "\xFF\xFE; \xC1\xBE\r\n[Data]\r\nMainX=5\r\nMainY=100\r\nUserTimeDoneSound=\r\n"
            "MsgWindowPosition=0\r\n[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n" },
        // Without the mark, the bytes are 8-bit text as ever: nothing in them is a section.
        { "Utf16WithoutTheMarkIsBytes", utf16(u"[Data]\r\nMainX=5\r\n").substr(2), {},
            utf16(u"[Data]\r\nMainX=5\r\n").substr(2) + "\r\n" + freshFile({}) },
    };
}

class HandEditedFile : public SettingsFile, public ::testing::WithParamInterface<HandEdited> { };

TEST_P(HandEditedFile, ReadsAndSavesBack)
{
    const HandEdited &c = GetParam();
    writeFile(c.file);
    const Values values = load();
    EXPECT_EQ(values, c.values);

    save(values);
    EXPECT_EQ(readFile(), c.saved);
    EXPECT_EQ(load(), c.values);
}

INSTANTIATE_TEST_SUITE_P(Settings, HandEditedFile, ::testing::ValuesIn(handEditedFiles()));

// A path in another code page is no UTF-8: a UTF-16 file still gives it back byte for byte.
TEST_F(SettingsFile, Utf16FileKeepsBytesThatAreNotUtf8)
{
    for (const bool bigEndian : { false, true }) {
        writeFile(utf16(u"[Data]\r\n", bigEndian));
        const std::string sound = "/snd/\xC1\xBE\xBC\xD2\xB8\xAE.wav\xFF\x80";
        save(Values().sound(sound));
        EXPECT_EQ(load().UserTimeDoneSound, sound);
        EXPECT_TRUE(readFile().starts_with(utf16(u"[Data]\r\n", bigEndian)));
    }
}

// What no save may do: change a file it may not write, or add lines of its own.
struct Refusal {
    const char *name;
    std::function<void(const std::string &folder, const std::string &path)> prepare;
    std::string value;
};

void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedSave : public SettingsFile, public ::testing::WithParamInterface<Refusal> { };

TEST_P(RefusedSave, ThrowsTheWriteErrorAndLeavesTheFileAlone)
{
    const std::string original = "; mine\r\n[Control]\r\nShowMsgWindow=0\r\n[Data]\r\nMainX=7";
    writeFile(original);
    const QStringList before = entries();
    GetParam().prepare(folder, path);

    try {
        save(Values().x(812).sound(GetParam().value));
        FAIL() << "saved";
    } catch (const IniWriteError &error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(entries(), before);
    if (QFileInfo(QString::fromStdString(path)).isFile()) {
        EXPECT_EQ(readFile(), original);
    }
}

const auto noPreparation = [](const std::string &, const std::string &) {};

INSTANTIATE_TEST_SUITE_P(Settings, RefusedSave,
    ::testing::Values(
        Refusal { "ReadOnlyFile",
            [](const std::string &, const std::string &path) { ::chmod(path.c_str(), 0444); }, {} },
        Refusal { "FileWithoutAnyWriteBit",
            [](const std::string &, const std::string &path) { ::chmod(path.c_str(), 0); }, {} },
        Refusal { "FolderInPlaceOfTheFile",
            [](const std::string &, const std::string &path) {
                ::unlink(path.c_str());
                ::mkdir(path.c_str(), 0700);
            },
            {} },
        Refusal { "LineFeedInValue", noPreparation, "/snd/a.wav\nMainY=1" },
        Refusal { "LineBreakInValue", noPreparation, "/snd/a.wav\r\n[Evil]" },
        Refusal { "CarriageReturnInValue", noPreparation, "/snd/a.wav\rMainY=1" }));

// A writable folder would let a rename replace a file its user may not write.
TEST_F(SettingsFile, FileOfAnotherUserIsRefusedInAFolderAnyoneMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const std::string original = freshFile(Values().x(7));
    writeFile(original);
    ::chmod(path.c_str(), 0644);
    ::chmod(folder.c_str(), 0777);

    EXPECT_EQ(exitStatusAsOrdinaryUser([this] {
        try {
            save(Values().x(812));
            return 1;
        } catch (const IniWriteError &) {
            return 0;
        } catch (...) {
            return 3;
        }
    }),
        0)
        << "1: saved, 3: other error, 100: could not switch user";
    EXPECT_EQ(readFile(), original);
    EXPECT_EQ(entries(), QStringList { "TivoroTimer.ini" });
}

// Where the settings of an ordinary user go, by what the user may write. A file beside the
// executable holds MainX=5, the user's own file MainX=9; the save adds MainY=77.
struct Location {
    const char *name;
    mode_t folderMode; // the executable's folder
    std::optional<mode_t> besideFile;
    bool userFile = false;
    enum ConfigHome { Set, Relative, Unset, ReadOnly } configHome = Set;
    int32_t loaded;
    enum Kept { Beside, Users, Nowhere } kept;
};

void PrintTo(const Location &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsLocation : public ::testing::TestWithParam<Location> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        base = QFile::encodeName(m_dir.path()).toStdString();
        ::chmod(base.c_str(), 0755); // for nobody to come in
    }
    void TearDown() override
    {
        for (const std::string &folder : { app, configHome })
            ::chmod(folder.c_str(), 0700);
    }
    std::string read(const std::string &path) const
    {
        std::ifstream in(path, std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(none)";
    }
    // Made for the user the test runs as, so that the modes alone decide.
    void make(const std::string &path, mode_t mode, std::optional<std::string> content = {}) const
    {
        if (content)
            std::ofstream(path, std::ios::binary) << *content;
        else
            ::mkdir(path.c_str(), 0700);
        const bool root = ::geteuid() == 0;
        ASSERT_EQ(::chown(path.c_str(), root ? 65534 : ::geteuid(), root ? 65534 : ::getegid()), 0);
        ::chmod(path.c_str(), mode);
    }

    QTemporaryDir m_dir;
    std::string base;
    std::string app, configHome;
};

TEST_P(SettingsLocation, FollowsWhatTheUserMayWrite)
{
    const Location &c = GetParam();
    app = base + "/app";
    const std::string home = base + "/home";
    configHome = home
        + (c.configHome == Location::Set || c.configHome == Location::ReadOnly ? "/config"
                                                                               : "/.config");
    const std::string beside = app + "/TivoroTimer.ini";
    const std::string users = configHome + "/tivoro-timer/TivoroTimer.ini";

    make(app, 0700);
    make(home, 0700);
    if (c.besideFile)
        make(beside, *c.besideFile, freshFile(Values().x(5)));
    if (c.userFile || c.configHome == Location::ReadOnly)
        make(configHome, 0700);
    if (c.userFile) {
        make(configHome + "/tivoro-timer", 0700);
        make(users, 0600, freshFile(Values().x(9)));
    }
    ::chmod(app.c_str(), c.folderMode);
    if (c.configHome == Location::ReadOnly)
        ::chmod(configHome.c_str(), 0555);
    const std::string besideBefore = read(beside);
    const std::string usersBefore = read(users);

    int results[2];
    ASSERT_EQ(::pipe(results), 0);
    const int status = exitStatusAsOrdinaryUser([&] {
        ::setenv("HOME", home.c_str(), 1);
        if (c.configHome == Location::Unset)
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME",
                c.configHome == Location::Relative ? "config" : configHome.c_str(), 1);
        loadSettings(GState, app);
        std::string result = std::to_string(GState.MainX) + "\n";
        GState.MainY = 77;
        try {
            saveSettings(GState, app);
        } catch (const IniWriteError &error) {
            result += error.what();
        }
        return ::write(results[1], result.data(), result.size()) == ssize_t(result.size()) ? 0 : 1;
    });
    ::close(results[1]);
    char buffer[8192];
    const ssize_t got = ::read(results[0], buffer, sizeof buffer);
    ::close(results[0]);
    ASSERT_EQ(status, 0) << "100: could not switch user";
    const std::string result(buffer, std::size_t(std::max<ssize_t>(got, 0)));

    const std::string saved = freshFile(Values().x(c.loaded).y(77));
    EXPECT_EQ(result.substr(0, result.find('\n')), std::to_string(c.loaded));
    const std::string error = result.substr(result.find('\n') + 1);
    switch (c.kept) {
    case Location::Beside:
        EXPECT_EQ(error, "");
        EXPECT_EQ(read(beside), saved);
        EXPECT_EQ(read(users), usersBefore);
        break;
    case Location::Users:
        EXPECT_EQ(error, "");
        EXPECT_EQ(read(users), saved);
        EXPECT_EQ(read(beside), besideBefore);
        break;
    case Location::Nowhere:
        EXPECT_EQ(error, "Unable to write to " + (c.folderMode & 0200 ? beside : users));
        EXPECT_EQ(read(beside), besideBefore);
        EXPECT_EQ(read(users), usersBefore);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsLocation,
    ::testing::Values(
        Location { "WritableFolder", 0755, {}, false, Location::Set, 200, Location::Beside },
        Location { "WritableFolderAndFile", 0755, 0644, false, Location::Set, 5, Location::Beside },
        // Even with a file of the user's own waiting elsewhere.
        Location { "WritableFolderWinsOverTheUsersFile", 0755, 0644, true, Location::Set, 5,
            Location::Beside },
        Location { "ReadOnlyFileInAWritableFolder", 0755, 0444, false, Location::Set, 5,
            Location::Nowhere },
        Location { "ReadOnlyFolder", 0555, {}, false, Location::Set, 200, Location::Users },
        Location {
            "ReadOnlyFolderWithAFile", 0555, 0444, false, Location::Set, 5, Location::Users },
        // A rename in that folder would still be refused.
        Location {
            "WritableFileInAReadOnlyFolder", 0555, 0666, false, Location::Set, 5, Location::Users },
        Location { "UsersFileOnceItExists", 0555, 0444, true, Location::Set, 9, Location::Users },
        Location {
            "NoConfigHomeMeansHomeConfig", 0555, 0444, false, Location::Unset, 5, Location::Users },
        Location { "RelativeConfigHomeIsPassedOver", 0555, {}, false, Location::Relative, 200,
            Location::Users },
        Location { "UsersFolderCannotBeMade", 0555, 0444, false, Location::ReadOnly, 5,
            Location::Nowhere }));

// A relative home names a folder under wherever the program stands: it is no home, whatever
// the configuration home says, and nothing is made there.
TEST_F(SettingsLocation, ARelativeHomeIsPassedOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to take the user whose own home stays untouched";
    app = base + "/app";
    const std::string here = base + "/here";
    make(app, 0555);
    make(here, 0777);
    for (const char *configHome : { "", "config" }) {
        int results[2];
        ASSERT_EQ(::pipe(results), 0);
        const int status = exitStatusAsOrdinaryUser([&] {
            if (::chdir(here.c_str()) != 0)
                return 1;
            ::setenv("HOME", "h", 1);
            ::setenv("XDG_CONFIG_HOME", configHome, 1);
            loadSettings(GState, app);
            std::string result = "saved";
            try {
                saveSettings(GState, app);
            } catch (const IniWriteError &error) {
                result = error.what();
            }
            return ::write(results[1], result.data(), result.size()) == ssize_t(result.size()) ? 0
                                                                                               : 1;
        });
        ::close(results[1]);
        char buffer[8192];
        const ssize_t got = ::read(results[0], buffer, sizeof buffer);
        ::close(results[0]);
        ASSERT_EQ(status, 0) << configHome;
        const std::string result(buffer, std::size_t(std::max<ssize_t>(got, 0)));
        // Nobody's own home, from the user database, is not there to write.
        EXPECT_EQ(result.rfind("Unable to write to /", 0), 0u) << configHome << ": " << result;
        EXPECT_EQ(result.find(here), std::string::npos) << configHome << ": " << result;
        EXPECT_TRUE(QDir(QString::fromStdString(here)).isEmpty()) << configHome;
    }
}

// A file of up to 8 MiB is read; a larger one, far beyond what six settings need, is not read
// at all, and no save writes over it.
TEST_F(SettingsFile, AFileOverEightMegabytesIsTakenAsUnreadableAndKept)
{
    const std::string settings = "[Data]\r\nMainX=5\r\n";
    const std::size_t largest = 8 << 20;
    for (const std::size_t size : { largest, largest + 1 }) {
        const std::string file
            = "[Big]\r\n" + std::string(size - 9 - settings.size(), ';') + "\r\n" + settings;
        ASSERT_EQ(file.size(), size);
        writeFile(file);
        const bool read = size <= largest;
        EXPECT_EQ(load(), read ? Values().x(5) : Values()) << size;
        GState.MainY = 77;
        bool saved = true;
        try {
            saveSettings(GState, folder);
        } catch (const IniWriteError &) {
            saved = false;
        }
        EXPECT_EQ(saved, read) << size;
        if (!read) {
            EXPECT_EQ(readFile(), file) << size;
        }
    }
}

// A write that fails half-way (here: the file size limit) leaves the old file and no
// temporary one.
TEST_F(SettingsFile, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    const std::string original = freshFile(Values().x(7));
    writeFile(original);

    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small { 512, limit.rlim_max };
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(save(Values().sound(std::string(1000, 's'))), IniWriteError);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readFile(), original);
    EXPECT_EQ(entries(), QStringList { "TivoroTimer.ini" });
}

// Saves killed at random moments leave the old content or the new, whole.
TEST_F(SettingsFile, KilledSaveLeavesTheOldOrTheNewFile)
{
    const Values first = Values().x(1).sound(std::string(2000, '1'));
    const Values second = Values().x(2).sound(std::string(1000, '2'));
    writeFile(freshFile(first));
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 3000);

    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (int i = 0;; ++i) {
                try {
                    save(i % 2 ? first : second);
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        ::usleep(useconds_t(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";

        const std::string bytes = readFile();
        ASSERT_TRUE(bytes == freshFile(first) || bytes == freshFile(second))
            << "round " << round << " left " << bytes.size() << " bytes";
    }
    // A kill between the new file's naming and its rename may leave it behind; it changes
    // nothing that is read.
    const Values values = load();
    EXPECT_TRUE(values == first || values == second);
}

// What a killed save left behind goes at the next start and before every save, once its writer
// is gone; nothing of a live process and nothing else is touched.
TEST_F(SettingsFile, LeftoversOfKilledSavesGoAtStartAndBeforeEachSave)
{
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());

    const auto plant = [&] {
        for (const std::string &name :
            { ".TivoroTimer.ini." + dead + ".123456", ".TivoroTimer.ini." + alive + ".42",
                ".TivoroTimer.ini." + self + ".7", ".TivoroTimer.ini." + dead + ".12x",
                ".TivoroTimer.ini." + dead + ".", ".TivoroTimer.ini.x" + dead + ".1",
                ".TivoroTimer.ini." + dead, ".Other.ini." + dead + ".1", std::string(".hidden"),
                "TivoroTimer.ini." + dead + ".1" })
            std::ofstream(folder + "/" + name) << "x";
        ::mkdir((folder + "/.TivoroTimer.ini." + dead + ".5").c_str(), 0700);
        ::symlink(".hidden", (folder + "/.TivoroTimer.ini." + dead + ".6").c_str());
    };
    const auto sorted = [](QStringList names) {
        names.sort();
        return names.join(u' ').toStdString();
    };
    plant();
    const QStringList planted = entries();
    QStringList kept = planted;
    kept.removeOne(QString::fromStdString(".TivoroTimer.ini." + dead + ".123456"));
    ASSERT_EQ(kept.size(), planted.size() - 1);

    load();
    EXPECT_EQ(sorted(entries()), sorted(kept)) << "at start";

    plant();
    save(Values().x(3));
    kept << QStringLiteral("TivoroTimer.ini");
    EXPECT_EQ(sorted(entries()), sorted(kept)) << "at a save";
    EXPECT_EQ(load(), Values().x(3));
}

TEST_F(SettingsFile, SaveKeepsTheModeOfTheFileAndGivesANewOneTheUmask)
{
    writeFile(freshFile({}));
    ::chmod(path.c_str(), 0640);
    saveSettings(GState, folder);
    struct stat status { };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    ::unlink(path.c_str());
    const mode_t oldMask = ::umask(027);
    saveSettings(GState, folder);
    ::umask(oldMask);
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(SettingsFile, SaveThroughASymbolicLinkKeepsTheLink)
{
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("sub/real.ini", path.c_str()), 0);
    // A link that leads nowhere gets its file made, as an editor would.
    for (const bool dangling : { true, false }) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        if (!dangling) {
            std::ofstream(folder + "/sub/real.ini", std::ios::binary) << "[Data]\r\nMainX=5\r\n";
            EXPECT_EQ(load().MainX, 5);
        }
        EXPECT_NO_THROW(save(Values().x(6)));
        struct stat status { };
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
        EXPECT_EQ(load().MainX, 6);
    }
}

// The folder is reached through its descriptor, so the path of the file alone must fit.
TEST_F(SettingsFile, FolderNearThePathLengthLimitSaves)
{
    std::string deep = folder;
    while (deep.size() < 4075) {
        deep += "/" + std::string(std::min<std::size_t>(200, 4075 - deep.size() - 1), 'd');
        ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0) << deep.size();
    }
    ASSERT_EQ(deep.size(), 4075u);
    folder = deep;

    EXPECT_NO_THROW(save(Values().x(812)));
    EXPECT_EQ(load(), Values().x(812));
    EXPECT_EQ(QDir(QFile::decodeName(deep.c_str()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "TivoroTimer.ini" });
}

// The new content has no name while it is written: a save killed then leaves nothing behind.
TEST_F(SettingsFile, SaveKilledWhileWritingLeavesNoTemporary)
{
    const std::string original = freshFile(Values().x(7));
    writeFile(original);
    // Big enough that the write is still going on when the kill comes.
    const Values big = Values().sound(std::string(16 << 20, 's'));

    // A round counts only if the kill came while the save was writing: on a loaded machine the
    // save may now and then end before this process looks.
    int round = 0;
    for (int attempt = 0; round < 3 && attempt < 30; ++attempt) {
        writeFile(original);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            try {
                save(big);
            } catch (...) {
            }
            ::_exit(0);
        }
        // Killed once it holds a new file in the folder open, not the one it reads.
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(child));
        const std::string inFolder = folder + "/";
        int status = 0;
        bool writing = false;
        while (!writing && ::waitpid(child, &status, WNOHANG) == 0) {
            for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System)) {
                char target[PATH_MAX];
                const ssize_t length = ::readlink(
                    QFile::encodeName(fds.absoluteFilePath(fd)).constData(), target, sizeof target);
                const std::string_view name(target, std::size_t(std::max<ssize_t>(length, 0)));
                writing = writing || (name.starts_with(inFolder) && name != path);
            }
        }
        if (!writing)
            continue; // the save ended first
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);

        EXPECT_EQ(readFile(), original) << "round " << round;
        EXPECT_EQ(entries(), QStringList { "TivoroTimer.ini" }) << "round " << round;
        ++round;
    }
    EXPECT_EQ(round, 3) << "the save ended before every kill but " << round;
}

// The file beside the executable, not the one in the working folder.
TEST(SettingsPath, IsBesideTheExecutableWhateverTheWorkingFolder)
{
    const std::string appFolder
        = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    const std::string besideExecutable = appFolder + "/TivoroTimer.ini";
    ::unlink(besideExecutable.c_str()); // left over from an interrupted run
    QTemporaryDir elsewhere;
    const QString oldWorkingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    std::ofstream("TivoroTimer.ini", std::ios::binary) << "[Data]\r\nMainX=999\r\n";
    std::ofstream(besideExecutable, std::ios::binary) << "[Data]\r\nMainX=321\r\n";

    EXPECT_EQ(platform::executableFolder(), appFolder);
    loadSettings(GState, platform::executableFolder());
    EXPECT_EQ(GState.MainX, 321);
    GState.MainY = 55;
    EXPECT_NO_THROW(saveSettings(GState, platform::executableFolder()));

    std::ifstream in(besideExecutable, std::ios::binary);
    const std::string saved { std::istreambuf_iterator<char>(in), {} };
    EXPECT_NE(saved.find("MainY=55\r\n"), std::string::npos);
    std::ifstream inWorking("TivoroTimer.ini", std::ios::binary);
    EXPECT_EQ(
        std::string(std::istreambuf_iterator<char>(inWorking), {}), "[Data]\r\nMainX=999\r\n");

    ::unlink(besideExecutable.c_str());
    QDir::setCurrent(oldWorkingFolder);
}

} // namespace
