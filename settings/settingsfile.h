// The settings file, moved into and out of the state record: beside the executable while its
// folder can be written, else the user's own file, which starts from the one beside the
// executable. The path is worked out afresh on every call.
#pragma once

#include <string>

struct G_STRUCT_tag;

// Fills the six settings of state; a missing or unreadable file gives their defaults.
void loadSettings(G_STRUCT_tag &state);
// Writes all six settings of state in one replacement of the file; throws IniWriteError, and
// leaves the file as it was, when the file cannot be written.
void saveSettings(const G_STRUCT_tag &state);

// The folder of the running executable, as the file system spells it.
std::string executableFolder();

// The executable's folder, unless tests chose another.
std::string settingsFolder();
std::string besideExecutablePath();
// Where the settings are kept now: beside the executable, or in the user's own folder
// ($XDG_CONFIG_HOME/tivoro-timer, else ~/.config/tivoro-timer) when that folder cannot be
// written.
std::string settingsFilePath();

// Puts the settings file in another folder; an empty folder puts it back beside the
// executable.
void setSettingsFolderForTests(std::string folder);
