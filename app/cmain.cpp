#include "app/cmain.h"

#include "alarm/timedonesound.h"
#include "countdown/formmaintimer.h"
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

// The main window lives for the whole run and owns every window that draws through here.
void CMain::DrawTimeChar(TCanvas &canvas, int slot, char character)
{
    FormMainTimer->DrawTimeChar(canvas, slot, character);
}

void rememberStripPlace(const QWidget *strip)
{
    const QPoint place = platform::windowPlace(strip->window());
    GState.MainX = place.x();
    GState.MainY = place.y();
}
