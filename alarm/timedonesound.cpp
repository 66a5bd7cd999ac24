#include "alarm/timedonesound.h"

#include "alarm/canberradevice.h"
#include "alarm/soundchoice.h"
#include "platform/executablefolder.h"

namespace {
std::unique_ptr<AlarmPlayer> &player()
{
    static std::unique_ptr<AlarmPlayer> instance;
    return instance;
}
} // namespace

AlarmPlayer &timeDoneSoundPlayer()
{
    if (!player())
        player() = std::make_unique<AlarmPlayer>([] { return std::make_unique<CanberraDevice>(); });
    return *player();
}

void setSoundDeviceForTests(SoundDeviceFactory makeDevice)
{
    player().reset();
    if (makeDevice)
        player() = std::make_unique<AlarmPlayer>(std::move(makeDevice));
}

// The default sound is looked for beside the executable, not in the working directory, which
// a file chooser may have moved.
void playTimeDoneSound(std::string path)
{
    timeDoneSoundPlayer().play(chooseTimeDoneSound(path, platform::executableFolder()));
}
