// The settings file, moved into and out of GState: beside the executable while its folder can
// be written, else the user's own file, which starts from the one beside the executable.
#pragma once

#include <string>

class TCanvas;

// Holds nothing; one global instance serves the whole run. The settings path is worked out
// afresh on every call.
class CMain {
public:
    // Fills the six settings of GState; a missing or unreadable file gives their defaults.
    void LoadSettings();
    // Writes all six settings of GState in one replacement of the file; throws
    // IniWriteError, and leaves the file as it was, when the file cannot be written.
    void SaveSettings();

    // Draws one time character on any canvas with the main window's glyphs, so that every
    // window shows times alike. Built with the windows, since it needs the main window.
    void DrawTimeChar(TCanvas &canvas, int slot, char character);

    // The executable's folder, as the file system spells it, unless tests chose another.
    static std::string settingsFolder();
    static std::string besideExecutablePath();
    // Where the settings are kept now: beside the executable, or in the user's own folder
    // ($XDG_CONFIG_HOME/tivoro-timer, else ~/.config/tivoro-timer) when that folder cannot be
    // written.
    static std::string settingsPath();
};

extern CMain CMainObject;

// Puts the settings file in another folder; an empty folder puts it back beside the
// executable.
void setSettingsFolderForTests(std::string folder);
