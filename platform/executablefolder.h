// Where the running program lies: its sound and its settings file are looked for there, never in
// the working folder. Needs no window, so the logic without widgets builds it too.
#pragma once

#include <string>

namespace platform {

// The folder of the running executable, as the file system spells it.
std::string executableFolder();

} // namespace platform
