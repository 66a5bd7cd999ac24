// The settings file in a folder of its own, and the six values as one comparable record.
#pragma once

#include "settings/gstate.h"
#include "settings/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

struct Values {
    bool ShowMsgWindow = true;
    bool ReplaySound = false;
    int32_t MainX = 200;
    int32_t MainY = 100;
    std::string UserTimeDoneSound;
    int32_t MsgWindowPosition = 0;

    Values &show(bool v)
    {
        ShowMsgWindow = v;
        return *this;
    }
    Values &replay(bool v)
    {
        ReplaySound = v;
        return *this;
    }
    Values &x(int32_t v)
    {
        MainX = v;
        return *this;
    }
    Values &y(int32_t v)
    {
        MainY = v;
        return *this;
    }
    Values &sound(std::string v) { return UserTimeDoneSound = std::move(v), *this; }
    Values &corner(int32_t v)
    {
        MsgWindowPosition = v;
        return *this;
    }

    bool operator==(const Values &) const = default;
};

inline void PrintTo(const Values &v, std::ostream *out)
{
    *out << "{" << v.ShowMsgWindow << ", " << v.ReplaySound << ", " << v.MainX << ", " << v.MainY
         << ", \"" << v.UserTimeDoneSound << "\", " << v.MsgWindowPosition << "}";
}

inline Values loadedValues(const G_STRUCT_tag &state = GState)
{
    return { state.ShowMsgWindow, state.ReplaySound, state.MainX, state.MainY,
        state.UserTimeDoneSound, state.MsgWindowPosition };
}

inline void storeValues(const Values &v, G_STRUCT_tag &state = GState)
{
    state.ShowMsgWindow = v.ShowMsgWindow;
    state.ReplaySound = v.ReplaySound;
    state.MainX = v.MainX;
    state.MainY = v.MainY;
    state.UserTimeDoneSound = v.UserTimeDoneSound;
    state.MsgWindowPosition = v.MsgWindowPosition;
}

// The file a first save makes, keys in the order the program writes them.
inline std::string freshFile(const Values &v)
{
    return "[Control]\r\nShowMsgWindow=" + std::to_string(int(v.ShowMsgWindow)) + "\r\nReplaySound="
        + std::to_string(int(v.ReplaySound)) + "\r\n[Data]\r\nMainX=" + std::to_string(v.MainX)
        + "\r\nMainY=" + std::to_string(v.MainY) + "\r\nUserTimeDoneSound=" + v.UserTimeDoneSound
        + "\r\nMsgWindowPosition=" + std::to_string(v.MsgWindowPosition) + "\r\n";
}

inline std::string defaultDataSection()
{
    return "[Data]\r\nMainX=200\r\nMainY=100\r\nUserTimeDoneSound=\r\nMsgWindowPosition=0\r\n";
}

// A hand-edited file: what it reads as, and the bytes a save of those values leaves.
struct HandEdited {
    std::string name;
    std::string file;
    Values values;
    std::string saved;
};

inline void PrintTo(const HandEdited &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        folder = QFile::encodeName(m_dir.path()).toStdString();
        path = settingsFilePath(folder);
        GState = G_STRUCT_tag {};
    }
    void TearDown() override
    {
        // Let the temporary folder go, whatever a test did to its modes.
        ::chmod(folder.c_str(), 0700);
        ::chmod(path.c_str(), 0600);
    }

    void writeFile(const std::string &bytes) const
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string readFile() const
    {
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    Values load() const
    {
        loadSettings(GState, folder);
        return loadedValues();
    }
    void save(const Values &v) const
    {
        storeValues(v);
        saveSettings(GState, folder);
    }

    QTemporaryDir m_dir;
    std::string folder;
    std::string path;
};

// Runs work in a child process as an ordinary user, nobody when the tests run as root, and
// gives its exit status; 100 and up: the child could not run it.
inline int exitStatusAsOrdinaryUser(const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == -1)
        return 101;
    if (child == 0) {
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
}
