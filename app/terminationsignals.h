// The end of a session or a kill, which arrives as a signal, taken as a close of the strip.
#pragma once

class QWidget;

// Ends the program's window on SIGTERM, SIGINT and SIGHUP as if its close button were pressed,
// closing any modal box or dialog in front of it first.
void closeOnTerminationSignals(QWidget *window);
