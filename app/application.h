// What every window relies on, installed once before the first window is made.
#pragma once

class QApplication;

// The title, Qt's Korean texts for stock buttons, and Korean faces for the fonts the forms name.
void prepareApplication(QApplication &app);

// The forms' base font: "굴림" with a character height of 12 pixels.
class QFont;
QFont baseFont();

// Three overlapping discs: cyan, yellow and red.
class QIcon;
QIcon applicationIcon();
