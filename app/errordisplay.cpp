/*
 * Closes each message with a full stop, then sends it to a box, standard error or both.
 */
#include "app/errordisplay.h"

#include "platform/messagebox.h"

#include <cstdio>

namespace {

// A message that already ends its sentence gets no second full stop.
std::string sentence(const std::string &message)
{
    // The empty test comes first because back() on an empty string is undefined; an empty message
    // stays empty.
    const bool needsStop = !message.empty() && message.back() != '.';
    return needsStop ? message + "." : message;
}

} // namespace

void showErrorDisplay(const std::string &message)
{
    platform::showMessageBox(applicationTitle, sentence(message), MB_ICONERROR);
}

void reportOnStandardError(const std::string &message)
{
    std::fprintf(stderr, "tivoro-timer: %s\n", sentence(message).c_str());
}

void reportAndShow(const std::string &message)
{
    reportOnStandardError(message);
    showErrorDisplay(message);
}
