#include "app/errordisplay.h"

#include "platform/messagebox.h"

void showErrorDisplay(const std::string &message)
{
    // A message that already ends its sentence gets no second full stop.
    const bool needsStop = !message.empty() && message.back() != '.';
    platform::showMessageBox(applicationTitle, needsStop ? message + "." : message, MB_ICONERROR);
}
