// The alarm sound at the end of a countdown, and the seam through which tests take its player's
// place.
#pragma once

#include "alarm/alarmplayer.h"

#include <memory>
#include <string>

// The process's one alarm player, on libcanberra unless a test handed in another device.
AlarmPlayer &timeDoneSoundPlayer();

// Plays the alarm on devices made by this from now on; an empty one goes back to libcanberra.
void setSoundDeviceForTests(SoundDeviceFactory makeDevice);

// Starts the alarm sound and returns at once: the user's file when it exists, else
// "timedone.wav" beside the executable.
void playTimeDoneSound(std::string path);
