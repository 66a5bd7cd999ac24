// The player behind CMain::PlayTimeDoneSound, and the seam through which tests take its place.
#pragma once

#include "alarm/alarmplayer.h"

#include <memory>

// The process's one alarm player, on libcanberra unless a test handed in another device.
AlarmPlayer &timeDoneSoundPlayer();

// Plays the alarm on this device from now on; a null device goes back to libcanberra.
void setSoundDeviceForTests(std::unique_ptr<SoundDevice> device);
