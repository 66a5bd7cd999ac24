// The program's globals as a fresh run has them, for as long as a test lives: the settings
// record empty, the settings file in the folder given, no strip. Declared before the windows a
// test makes, so that they are gone before the globals are reset again.
#pragma once

#include "app/cmain.h"
#include "countdown/formmaintimer.h"
#include "settings/gstate.h"

#include <string>

class FreshGlobals {
public:
    explicit FreshGlobals(std::string settingsFolder)
    {
        GState = G_STRUCT_tag {};
        CMainObject = CMain(std::move(settingsFolder));
        FormMainTimer = nullptr;
    }
    ~FreshGlobals()
    {
        FormMainTimer = nullptr;
        CMainObject = CMain();
        GState = G_STRUCT_tag {};
    }
    FreshGlobals(const FreshGlobals &) = delete;
    FreshGlobals &operator=(const FreshGlobals &) = delete;
};
