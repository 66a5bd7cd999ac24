// The program's start, from the desktop check to the end of its event loop: main() runs it as it
// is, and the start-up benchmark runs the same start with a look at each step.
#pragma once

#include <functional>

class QApplication;
class TFormMainTimer;

// Each runs right after the step it is named for, where given.
struct StartSteps {
    std::function<void(QApplication &)> applicationMade;
    std::function<void(QApplication &)> applicationPrepared;
    // The strip is made and wired, not yet shown.
    std::function<void(TFormMainTimer &)> windowMade;
    // Runs once the strip is shown, in place of the event loop.
    std::function<void(QApplication &, TFormMainTimer &)> run;
};

// Gives the program's exit status.
int startProgram(int argc, char *argv[], const StartSteps &steps = {});
