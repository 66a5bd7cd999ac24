// The faces the forms name, as they are found on this desktop.
#pragma once

class QFont;

// A face a form names, at a character height in pixels. Windows' Korean faces are named by
// the face that stands in for them here, so that nothing asks fontconfig for a face it lacks.
QFont formFont(const char *face, int pixelSize);
// The forms' base font: "굴림" with a character height of 12 pixels.
QFont baseFont();
