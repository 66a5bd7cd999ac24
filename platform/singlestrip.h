// One strip per user and display. The running program owns an X selection named for its user
// and its folder; a second start asks that owner to bring its strip back, and ends once it has
// answered. Only the X server is used, so each display and each user keeps a strip of its own.
#pragma once

class QWidget;

namespace platform {

// Asks the running program of this user on this display to bring its strip back. True once it
// has answered: this program is then to end at once. False when none runs, when none answers
// within a second, or without an X display.
bool bringBackRunningStrip();

// Makes this program the one that answers later starts: each brings the strip back, restored
// if minimised, raised and with the keyboard.
void answerLaterStarts(QWidget *strip);

} // namespace platform
