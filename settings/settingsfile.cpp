#include "settings/settingsfile.h"

#include "settings/atomicfile.h"
#include "settings/fileencoding.h"
#include "settings/gstate.h"
#include "settings/inifile.h"
#include "settings/trustedpath.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr const char *settingsFileName = "TivoroTimer.ini";

std::string inFolder(const std::string &folder, const char *name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// A relative home would name a folder under wherever the program stands, its own folder among
// them: it is no home, and the user database says where the home is.
std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && *home == '/')
        return home;
    const passwd *user = ::getpwuid(::getuid());
    return user && user->pw_dir && *user->pw_dir == '/' ? user->pw_dir : "/";
}

// The user's own settings folder; a relative XDG_CONFIG_HOME is not to be trusted.
std::string userSettingsFolder()
{
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string base = configHome && *configHome == '/' ? std::string(configHome)
                                                              : inFolder(homeFolder(), ".config");
    return inFolder(base, "tivoro-timer");
}

bool exists(const std::string &path)
{
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0;
}

// A settings file's text, with what writing it back the same way needs.
struct SettingsText {
    IniFile ini;
    FileEncoding encoding = FileEncoding::Bytes;
    std::string tail;
    // The file is there but could not be read, so a save would lose what it holds.
    bool unreadable = false;
};

// Far more than six settings and any comments need. Read, a file much larger would hold the
// strip up for seconds and take gigabytes; it is taken as unreadable instead: every setting
// takes its default, and no save writes over it.
constexpr std::size_t largestFile = 8 << 20;

SettingsText readSettingsText(const std::string &path)
{
    const std::optional<std::string> bytes = readFile(path, largestFile);
    if (!bytes)
        return {
            .ini = IniFile(), .encoding = FileEncoding::Bytes, .tail = {}, .unreadable = true
        };
    FileText file = textFromFile(*bytes);
    return { .ini = IniFile(file.text),
        .encoding = file.encoding,
        .tail = std::move(file.tail),
        .unreadable = false };
}
} // namespace

IniWriteError::IniWriteError(const std::string &path)
    : std::runtime_error("Unable to write to " + path)
{
}

std::string besideExecutablePath(const std::string &executableFolder)
{
    return inFolder(executableFolder, settingsFileName);
}

std::string settingsFilePath(const std::string &executableFolder)
{
    if (mayReplaceFilesIn(executableFolder))
        return inFolder(executableFolder, settingsFileName);
    return inFolder(userSettingsFolder(), settingsFileName);
}

void readSettings(const IniFile &text, G_STRUCT_tag &state)
{
    state.ShowMsgWindow = text.readBool("Control", "ShowMsgWindow", true);
    state.ReplaySound = text.readBool("Control", "ReplaySound", false);
    state.MainX = text.readInteger("Data", "MainX", 200);
    state.MainY = text.readInteger("Data", "MainY", 100);
    state.UserTimeDoneSound = text.readString("Data", "UserTimeDoneSound", {});
    state.MsgWindowPosition = text.readInteger("Data", "MsgWindowPosition", 0);
}

bool writeSettings(IniFile &text, const G_STRUCT_tag &state)
{
    return text.writeBool("Control", "ShowMsgWindow", state.ShowMsgWindow)
        && text.writeBool("Control", "ReplaySound", state.ReplaySound)
        && text.writeInteger("Data", "MainX", state.MainX)
        && text.writeInteger("Data", "MainY", state.MainY)
        && text.writeString("Data", "UserTimeDoneSound", state.UserTimeDoneSound)
        && text.writeInteger("Data", "MsgWindowPosition", state.MsgWindowPosition);
}

void loadSettings(G_STRUCT_tag &state, const std::string &executableFolder)
{
    const std::string path = settingsFilePath(executableFolder);
    removeLeftoverSaves(path);
    readSettings(
        readSettingsText(exists(path) ? path : besideExecutablePath(executableFolder)).ini, state);
}

void saveSettings(const G_STRUCT_tag &state, const std::string &executableFolder)
{
    const std::string path = settingsFilePath(executableFolder);
    const std::string beside = besideExecutablePath(executableFolder);
    // Made only where it may be trusted; a failure shows at the save itself.
    if (path != beside)
        openTrustedFolder(userSettingsFolder(), true);
    // The user's first save starts from what the file beside the executable held.
    const bool firstOwnSave = path != beside && !exists(path);
    SettingsText file = readSettingsText(firstOwnSave ? beside : path);
    if ((file.unreadable && !firstOwnSave) || !writeSettings(file.ini, state)
        || !replaceFile(path, fileFromText(file.ini.text(), file.encoding, file.tail)))
        throw IniWriteError(path);
}
