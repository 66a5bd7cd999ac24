// The program's outward services under the one name every window calls them by: the settings
// file, the alarm sound and the time glyphs. Each forwards to the subsystem that does the work.
#pragma once

#include <string>

class QWidget;
class TImage;

// What draws a time character: the strip's glyph store.
class TimeGlyphs {
public:
    virtual ~TimeGlyphs() = default;
    virtual void drawTimeChar(TImage &image, int slot, char character) const = 0;
};

// One global instance serves the whole run.
class CMain {
public:
    // The settings file is looked for beside the executable, or in the folder a test gives.
    explicit CMain(std::string executableFolder = {});

    // GState's six settings from the settings file and back (settings/settingsfile.h).
    void LoadSettings();
    void SaveSettings();
    // Takes the strip's place as it stands on screen now, even in the middle of a window
    // manager's move, into MainX and MainY, then saves; without a strip, the place held stays.
    void SaveSettingsWithStripPlace(const QWidget *strip);

    // Starts the alarm sound and returns at once: the user's file when it exists, else
    // "timedone.wav" beside the executable.
    void PlayTimeDoneSound(std::string path);

    // Draws one time character on any image control with the main window's glyphs, so that every
    // window shows times alike; nothing until the strip has handed its glyphs over.
    void DrawTimeChar(TImage &image, int slot, char character);
    void UseTimeGlyphs(const TimeGlyphs *glyphs) { m_glyphs = glyphs; }
    void DropTimeGlyphs(const TimeGlyphs *glyphs)
    {
        if (m_glyphs == glyphs)
            m_glyphs = nullptr;
    }

private:
    std::string executableFolder() const;

    std::string m_executableFolder; // empty: the running executable's
    const TimeGlyphs *m_glyphs = nullptr;
};

extern CMain CMainObject;
