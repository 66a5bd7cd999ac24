#include "app/cmain.h"

#include "alarm/timedonesound.h"
#include "platform/executablefolder.h"
#include "platform/windowdrag.h"
#include "settings/gstate.h"
#include "settings/settingsfile.h"

#include <QPoint>
#include <QWidget>

#include <utility>

CMain CMainObject;

CMain::CMain(std::string executableFolder)
    : m_executableFolder(std::move(executableFolder))
{
}

// Asked afresh each time, as the settings path is.
std::string CMain::executableFolder() const
{
    return m_executableFolder.empty() ? platform::executableFolder() : m_executableFolder;
}

void CMain::LoadSettings()
{
    loadSettings(GState, executableFolder());
}

void CMain::SaveSettings()
{
    saveSettings(GState, executableFolder());
}

void CMain::PlayTimeDoneSound(std::string path)
{
    playTimeDoneSound(std::move(path));
}

void CMain::SaveSettingsWithStripPlace(const QWidget *strip)
{
    if (strip) {
        const QPoint place = platform::windowPlace(strip->window());
        GState.MainX = place.x();
        GState.MainY = place.y();
    }
    SaveSettings();
}

// The main window lives for the whole run and owns every window that draws through here.
void CMain::DrawTimeChar(TImage &image, int slot, char character)
{
    if (m_glyphs)
        m_glyphs->drawTimeChar(image, slot, character);
}
