#include "countdown/formmaintimer.h"
#include "settings/cmain.h"

// The main window lives for the whole run and owns every window that draws through here.
void CMain::DrawTimeChar(TCanvas &canvas, int slot, char character)
{
    FormMainTimer->DrawTimeChar(canvas, slot, character);
}
