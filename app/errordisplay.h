// The application's display of an error that leaves an event handler, and the boundary that
// catches it there so that it never crosses the event loop.
#pragma once

#include <exception>
#include <string>
#include <utility>

inline constexpr const char *applicationTitle = "티보로 타이머";

// Caption is the application's title, error icon, the message and a full stop, one OK button.
void showErrorDisplay(const std::string &message);

// The same sentence on standard error, for an end of the program that nobody may be there to
// answer (a signal, the session's end): a box would hold the end up.
void reportOnStandardError(const std::string &message);

// Both, standard error first: a box shown as the program ends may be closed by a signal or the
// session's end before anyone reads it.
void reportAndShow(const std::string &message);

template<typename Handler>
void runHandler(Handler &&handler, void (*report)(const std::string &) = showErrorDisplay)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        report(error.what());
    } catch (...) {
        report(std::string());
    }
}
