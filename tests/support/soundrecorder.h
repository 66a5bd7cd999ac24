// Stands in for the sound card of the process's alarm player: what it was asked to do is kept
// in order.
#pragma once

#include "alarm/timedonesound.h"
#include "support/recordingsounddevice.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// While it lives, CMain::PlayTimeDoneSound plays on a recorder; afterwards on a silent one.
class AlarmRecorder {
public:
    AlarmRecorder()
    {
        setSoundDeviceForTests([log = log] { return std::make_unique<RecordingSoundDevice>(log); });
    }
    ~AlarmRecorder()
    {
        log->release();
        installSilence();
    }
    AlarmRecorder(const AlarmRecorder &) = delete;
    AlarmRecorder &operator=(const AlarmRecorder &) = delete;

    // What reached the device, once every play asked for has reached it.
    std::vector<std::string> calls()
    {
        timeDoneSoundPlayer().waitUntilIdle();
        const std::lock_guard lock(log->mutex);
        return std::exchange(log->calls, {});
    }

    static void installSilence()
    {
        setSoundDeviceForTests([log = std::make_shared<SoundLog>()] {
            return std::make_unique<RecordingSoundDevice>(log);
        });
    }

    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
};
