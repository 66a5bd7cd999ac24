// The settings file's functions were declared here; CMain itself is app/cmain.h now. This name
// stays for the files that still use it.
#pragma once

#include "settings/settingsfile.h"
