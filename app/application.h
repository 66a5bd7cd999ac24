// What every window relies on, installed once before the first window is made.
#pragma once

class QApplication;

// The title, Qt's Korean texts for stock buttons, and Korean faces for the fonts the forms name.
void prepareApplication(QApplication &app);

// However the program ends short of SIGKILL, the settings reach the file with the strip's place:
// the X connection breaking ends the program through exit(), past the strip's destruction, and
// a session manager may end it right after asking it to save. No box can be shown then, so a
// save error goes to standard error.
class QWidget;
void saveSettingsAtEveryEnd(QApplication &app, QWidget *strip);

// Three overlapping discs: cyan, yellow and red.
class QIcon;
QIcon applicationIcon();
