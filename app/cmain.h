// The program's outward services under the one name every window calls them by: the settings
// file, the alarm sound and the time glyphs. Each forwards to the subsystem that does the work.
#pragma once

#include <string>

class TCanvas;

// One global instance serves the whole run.
class CMain {
public:
    // The settings file is looked for beside the executable, or in the folder a test gives.
    explicit CMain(std::string executableFolder = {});

    // GState's six settings from the settings file and back (settings/settingsfile.h).
    void LoadSettings();
    void SaveSettings();

    // Starts the alarm sound and returns at once: the user's file when it exists, else
    // "timedone.wav" beside the executable.
    void PlayTimeDoneSound(std::string path);

    // Draws one time character on any canvas with the main window's glyphs, so that every
    // window shows times alike.
    void DrawTimeChar(TCanvas &canvas, int slot, char character);

private:
    std::string executableFolder() const;

    std::string m_executableFolder; // empty: the running executable's
};

extern CMain CMainObject;

// Every save holds the strip's place as it stands on screen now, even in the middle of a window
// manager's move: puts it into GState's MainX and MainY.
class QWidget;
void rememberStripPlace(const QWidget *strip);
