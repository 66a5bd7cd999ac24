// Root runs the program where another user could plant links or folders: its settings file must
// never lead a save, or a load, to anything of root's that the other user chose.
#include "settings/gstate.h"
#include "settings/inifile.h"
#include "settings/settingsfile.h"
#include "settingsfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

// The places of one run: base holds them all, readable by the other user.
struct Places {
    std::string base;
    std::string app() const { return base + "/app"; }
    // Root's own folder, with a file the other user may not read.
    std::string rootFolder() const { return base + "/root"; }
    std::string secret() const { return rootFolder() + "/secret.ini"; }
    // Root's own settings folder, where it may always keep its file.
    std::string rootConfig() const { return base + "/root-config"; }
    std::string rootFile() const { return rootConfig() + "/tivoro-timer/TivoroTimer.ini"; }
    std::string otherHome() const { return base + "/home"; }
};

struct Planted {
    const char *name;
    // Made as root before the other user plants anything.
    std::function<void(const Places &)> prepare;
    // Run as the other user.
    std::function<bool(const Places &)> plant;
    // XDG_CONFIG_HOME for root's run; empty: unset, with HOME the other user's.
    std::function<std::string(const Places &)> configHome;
    // The file whose path the write error names; none: the save goes to root's own folder.
    std::function<std::optional<std::string>(const Places &)> refused;
};

void PrintTo(const Planted &c, std::ostream *out)
{
    *out << c.name;
}

void makeFolder(const std::string &path, mode_t mode, uid_t owner = 0)
{
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

bool link(const std::string &target, const std::string &path)
{
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

// What is there: every entry under the folder with its kind, owner, mode and bytes.
std::string snapshot(const std::string &folder)
{
    std::string state;
    QDir dir(QFile::decodeName(folder.c_str()));
    for (const QString &name :
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const std::string path = folder + "/" + QFile::encodeName(name).toStdString();
        struct stat status { };
        ::lstat(path.c_str(), &status);
        state += path + " " + std::to_string(status.st_mode) + " " + std::to_string(status.st_uid)
            + " " + std::to_string(status.st_size);
        if (S_ISREG(status.st_mode)) {
            QFile file(QFile::decodeName(path.c_str()));
            state += file.open(QIODevice::ReadOnly) ? " " + file.readAll().toStdString() : " ?";
        }
        state += "\n";
        if (S_ISDIR(status.st_mode))
            state += snapshot(path);
    }
    return state;
}

class PlantedByAnotherUser : public ::testing::TestWithParam<Planted> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root and a second user";
        ASSERT_TRUE(m_dir.isValid());
        places.base = QFile::encodeName(m_dir.path()).toStdString();
        ::chmod(places.base.c_str(), 0755);
        makeFolder(places.rootFolder(), 0755);
        std::ofstream(places.secret(), std::ios::binary) << "[Data]\r\nMainX=7\r\n";
        ::chmod(places.secret().c_str(), 0640);
        makeFolder(places.rootConfig(), 0700);
        makeFolder(places.otherHome(), 0755, nobody);
        for (const char *name : { "HOME", "XDG_CONFIG_HOME" }) {
            const char *value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
        ::chmod(places.base.c_str(), 0700);
        if (!places.base.empty())
            ::chmod(places.app().c_str(), 0700);
    }

    QTemporaryDir m_dir;
    Places places;
    std::vector<std::pair<const char *, std::optional<std::string>>> saved;
};

TEST_P(PlantedByAnotherUser, LeadNoSaveOfRootsToWhatTheyNameAndLeaveItUntouched)
{
    const Planted &c = GetParam();
    c.prepare(places);
    ASSERT_EQ(exitStatusAsOrdinaryUser([&] { return c.plant(places) ? 0 : 1; }), 0)
        << "the other user could not plant";
    const std::string rootsBefore = snapshot(places.rootFolder());
    const std::string othersBefore = snapshot(places.otherHome());
    const std::string appBefore = snapshot(places.app());

    const std::string configHome = c.configHome(places);
    if (configHome.empty()) {
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", places.otherHome().c_str(), 1);
    } else {
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ::setenv("HOME", places.base.c_str(), 1);
    }
    GState = G_STRUCT_tag {};
    loadSettings(GState, places.app());
    EXPECT_EQ(GState.MainX, 200) << "read through the other user's link";
    GState.MainY = 77;

    std::string error;
    try {
        saveSettings(GState, places.app());
    } catch (const IniWriteError &e) {
        error = e.what();
    }
    const auto refused = c.refused(places);
    if (refused) {
        EXPECT_EQ(error, "Unable to write to " + *refused);
    } else {
        EXPECT_EQ(error, "");
        std::ifstream in(places.rootFile(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), freshFile(Values().y(77)));
    }
    EXPECT_EQ(snapshot(places.rootFolder()), rootsBefore);
    EXPECT_EQ(snapshot(places.otherHome()), othersBefore);
    EXPECT_EQ(snapshot(places.app()), appBefore);
}

// The other user's settings folder in the configuration folder sub of its home, holding a link
// to root's file.
std::function<bool(const Places &)> settingsFolderLinkingToRootsFile(std::string sub)
{
    return [sub](const Places &p) {
        const std::string folder = p.otherHome() + sub + "/tivoro-timer";
        return ::mkdir((p.otherHome() + sub).c_str(), 0755) == 0
            && ::mkdir(folder.c_str(), 0755) == 0 && link(p.secret(), folder + "/TivoroTimer.ini");
    };
}

const auto rootConfig = [](const Places &p) { return p.rootConfig(); };
const auto savedInRootsFolder = [](const Places &) { return std::optional<std::string>(); };
// As under sudo -E: root keeps the other user's XDG_CONFIG_HOME.
const auto othersConfig = [](const Places &p) { return p.otherHome() + "/config"; };
const auto refusedInOthersConfig = [](const Places &p) {
    return std::optional(p.otherHome() + "/config/tivoro-timer/TivoroTimer.ini");
};

INSTANTIATE_TEST_SUITE_P(Settings, PlantedByAnotherUser,
    ::testing::Values(
        Planted { "ProgramsFolderOfAnotherUserWithALinkToRootsFile",
            [](const Places &p) { makeFolder(p.app(), 0755, nobody); },
            [](const Places &p) { return link(p.secret(), p.app() + "/TivoroTimer.ini"); },
            rootConfig, savedInRootsFolder },
        Planted { "ProgramsFolderOfAnotherUserWithALinkToNothingYet",
            [](const Places &p) { makeFolder(p.app(), 0755, nobody); },
            [](const Places &p) {
                return link(p.rootFolder() + "/made.ini", p.app() + "/TivoroTimer.ini");
            },
            rootConfig, savedInRootsFolder },
        Planted { "ProgramsFolderAnyoneMayWriteWithALinkToRootsFile",
            [](const Places &p) { makeFolder(p.app(), 01777); },
            [](const Places &p) { return link(p.secret(), p.app() + "/TivoroTimer.ini"); },
            rootConfig, savedInRootsFolder },
        Planted { "ConfigHomeOfAnotherUserWithALinkToRootsFile",
            [](const Places &p) { makeFolder(p.app(), 0555); },
            settingsFolderLinkingToRootsFile("/config"), othersConfig, refusedInOthersConfig },
        Planted { "ConfigHomeOfAnotherUserWithoutAnyLink",
            [](const Places &p) { makeFolder(p.app(), 0555); },
            [](const Places &p) { return ::mkdir((p.otherHome() + "/config").c_str(), 0755) == 0; },
            othersConfig, refusedInOthersConfig },
        Planted { "SettingsFolderOfAnotherUserIsALinkIntoRootsFolder",
            [](const Places &p) {
                makeFolder(p.app(), 0555);
                std::ofstream(p.rootFolder() + "/TivoroTimer.ini", std::ios::binary)
                    << "; root's\r\n";
                ::chmod((p.rootFolder() + "/TivoroTimer.ini").c_str(), 0640);
            },
            [](const Places &p) {
                return ::mkdir((p.otherHome() + "/config").c_str(), 0755) == 0
                    && link(p.rootFolder(), p.otherHome() + "/config/tivoro-timer");
            },
            othersConfig, refusedInOthersConfig },
        // A link of root's own, made earlier or hard-linked there, in a folder the other user
        // owns: the other user may swap it at any moment.
        Planted { "RootsOwnLinkInAFolderOfAnotherUser",
            [](const Places &p) {
                makeFolder(p.app(), 0555);
                ASSERT_TRUE(link(p.rootFolder(), p.otherHome() + "/config"));
                ASSERT_EQ(::lchown((p.otherHome() + "/config").c_str(), 0, 0), 0);
            },
            [](const Places &) { return true; }, othersConfig, refusedInOthersConfig },
        Planted { "NoConfigHomeAndTheHomeOfAnotherUser",
            [](const Places &p) { makeFolder(p.app(), 0555); },
            settingsFolderLinkingToRootsFile("/.config"),
            [](const Places &) { return std::string(); },
            [](const Places &p) {
                return std::optional(p.otherHome() + "/.config/tivoro-timer/TivoroTimer.ini");
            } }));

// An ordinary user is kept from a third user's links the same way; links of its own and of
// root, at any step of the path, still lead where they say.
TEST_F(PlantedByAnotherUser, OrdinaryUserFollowsOnlyItsOwnAndRootsLinks)
{
    const uid_t third = 12345;
    makeFolder(places.app(), 0755, nobody);
    makeFolder(places.otherHome() + "/real", 0755, nobody);
    const std::string target = places.otherHome() + "/real/TivoroTimer.ini";
    std::ofstream(target, std::ios::binary) << "[Data]\r\nMainX=7\r\n";
    ASSERT_EQ(::chown(target.c_str(), nobody, nobody), 0);
    const std::string planted = places.app() + "/TivoroTimer.ini";
    ASSERT_TRUE(link(target, planted));
    ASSERT_EQ(::lchown(planted.c_str(), third, third), 0);
    // Root's link to the program's folder, the way a package might lay it out.
    ASSERT_TRUE(link("app", places.base + "/app-link"));
    const std::string before = snapshot(places.otherHome());

    const auto run = [&](const std::string &folder) {
        return exitStatusAsOrdinaryUser([&] {
            loadSettings(GState, folder);
            const int loaded = GState.MainX;
            try {
                saveSettings(GState, folder);
            } catch (const IniWriteError &) {
                return loaded == 200 ? 0 : 2;
            }
            return loaded == 7 ? 1 : 3;
        });
    };
    EXPECT_EQ(run(places.app()), 0) << "1: read and saved through the third user's link";
    EXPECT_EQ(snapshot(places.otherHome()), before);

    ASSERT_EQ(::lchown(planted.c_str(), nobody, nobody), 0);
    EXPECT_EQ(run(places.base + "/app-link"), 1) << "0: its own link was refused";
    EXPECT_NE(snapshot(places.otherHome()), before);
}

} // namespace
