// Which file the alarm plays: the user's sound when it is there, else the default beside the
// executable.
#pragma once

#include <string>

inline constexpr const char *defaultTimeDoneSound = "timedone.wav";

// True when a readable ordinary file is found at the path, whatever its dates; the path is a
// plain name, not a pattern. Never waits on what it finds.
bool isExistingFile(const std::string &path);

// The user's path, unchanged, when it names such a file; otherwise the default sound in
// the executable's folder.
std::string chooseTimeDoneSound(const std::string &userPath, const std::string &executableFolder);
