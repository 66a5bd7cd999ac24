// Which chosen files may serve as the alarm sound: the rule looks at the name alone.
#pragma once

#include <string_view>

// The text from the last "." of path to its end, dot included, provided no "/" follows that
// dot; empty otherwise.
std::string_view pathExtension(std::string_view path);

// The extension is ".wav" in any letter case. Whether the file exists or holds a sound is
// left to the time it plays.
bool hasWavExtension(std::string_view path);

// The settings file can keep the path and give it back unchanged: a line break would end its
// line there, and reading takes no more than the file's longest value.
bool settingsFileCanHold(std::string_view path);
