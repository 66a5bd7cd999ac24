#include "settings/cmain.h"

#include "app/gstate.h"
#include "settings/inifile.h"

#include <QCoreApplication>
#include <QFile>
#include <climits>
#include <unistd.h>
#include <utility>

CMain CMainObject;

namespace {
constexpr const char *settingsFileName = "TivoroTimer.ini";
std::string folderForTests;
} // namespace

void setSettingsFolderForTests(std::string folder)
{
    folderForTests = std::move(folder);
}

std::string CMain::settingsFolder()
{
    if (!folderForTests.empty())
        return folderForTests;
    return executableFolder();
}

std::string CMain::executableFolder()
{
    // The link holds the executable's path as bytes; a folder name that is not valid UTF-8
    // would not survive the trip through QString that applicationDirPath() takes.
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length > 0 && std::size_t(length) < sizeof path) {
        const std::string executable(path, std::size_t(length));
        const auto slash = executable.rfind('/');
        if (slash != std::string::npos)
            return slash == 0 ? "/" : executable.substr(0, slash);
    }
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

std::string CMain::settingsPath()
{
    const std::string folder = settingsFolder();
    if (!folder.empty() && folder.back() == '/')
        return folder + settingsFileName;
    return folder + "/" + settingsFileName;
}

void CMain::LoadSettings()
{
    const IniFile ini(settingsPath());
    GState.ShowMsgWindow = ini.readBool("Control", "ShowMsgWindow", true);
    GState.ReplaySound = ini.readBool("Control", "ReplaySound", false);
    GState.MainX = ini.readInteger("Data", "MainX", 200);
    GState.MainY = ini.readInteger("Data", "MainY", 100);
    GState.UserTimeDoneSound = ini.readString("Data", "UserTimeDoneSound", {});
    GState.MsgWindowPosition = ini.readInteger("Data", "MsgWindowPosition", 0);
}

void CMain::SaveSettings()
{
    IniFile ini(settingsPath());
    ini.writeBool("Control", "ShowMsgWindow", GState.ShowMsgWindow);
    ini.writeBool("Control", "ReplaySound", GState.ReplaySound);
    ini.writeInteger("Data", "MainX", GState.MainX);
    ini.writeInteger("Data", "MainY", GState.MainY);
    ini.writeString("Data", "UserTimeDoneSound", GState.UserTimeDoneSound);
    ini.writeInteger("Data", "MsgWindowPosition", GState.MsgWindowPosition);
    ini.updateFile();
}
