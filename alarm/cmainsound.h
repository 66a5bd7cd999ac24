// The player behind CMain::PlayTimeDoneSound, and the seam through which tests take its place.
#pragma once

#include "alarm/alarmplayer.h"

#include <memory>

// The process's one alarm player, on libcanberra unless a test handed in another device.
AlarmPlayer &timeDoneSoundPlayer();

// Plays the alarm on devices made by this from now on; an empty one goes back to libcanberra.
void setSoundDeviceForTests(SoundDeviceFactory makeDevice);
