// The settings file, moved into and out of the state record: beside the executable while its
// folder can be written, else the user's own file, which starts from the one beside the
// executable. The path is worked out afresh on every call, from the executable's folder
// (platform/executablefolder.h) or the one a test gives in its place.
#pragma once

#include <stdexcept>
#include <string>

class IniFile;
struct G_STRUCT_tag;

// The settings file could not be written; what() reads "Unable to write to " and the path.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string &path);
};

// Fills the six settings of state; a missing or unreadable file gives their defaults.
void loadSettings(G_STRUCT_tag &state, const std::string &executableFolder);
// Writes all six settings of state in one replacement of the file; throws IniWriteError, and
// leaves the file as it was, when the file cannot be written.
void saveSettings(const G_STRUCT_tag &state, const std::string &executableFolder);

// The six settings as the text of a settings file holds them, and back: a missing key gives its
// default; false when a value cannot be held, and the text is then not to be saved.
void readSettings(const IniFile &text, G_STRUCT_tag &state);
[[nodiscard]] bool writeSettings(IniFile &text, const G_STRUCT_tag &state);

std::string besideExecutablePath(const std::string &executableFolder);
// Where the settings are kept now: beside the executable, or in the user's own folder
// ($XDG_CONFIG_HOME/tivoro-timer, else ~/.config/tivoro-timer) when that folder cannot be
// written.
std::string settingsFilePath(const std::string &executableFolder);
