// The record the windows share: the persisted settings and whether a notice window is open.
#pragma once

#include <cstdint>
#include <string>

struct G_STRUCT_tag {
    bool MsgWindowOpen = false;

    // The settings file holds exactly these, each under a key of the same name.
    bool ShowMsgWindow = false;
    bool ReplaySound = false;
    int32_t MainX = 0;
    int32_t MainY = 0;
    std::string UserTimeDoneSound;
    int32_t MsgWindowPosition = 0;
};

extern G_STRUCT_tag GState;
