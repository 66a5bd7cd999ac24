// The state record now lives with the settings; this name stays for the files that still use it.
#pragma once

#include "settings/gstate.h"
