// Stands in for the sound card: the process's alarm player plays on a device that keeps, in
// order, what it was asked to do.
#pragma once

#include "alarm/alarmplayer.h"
#include "alarm/cmainsound.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SoundLog {
    std::mutex mutex;
    // "stop", "file <path>" or "event <id>".
    std::vector<std::string> calls;
    // Files and events that cannot be played.
    std::set<std::string> unplayable;
    bool noOutput = false;
};

class RecordingSoundDevice : public SoundDevice {
public:
    explicit RecordingSoundDevice(std::shared_ptr<SoundLog> log)
        : m_log(std::move(log))
    {
    }
    void stop() override
    {
        const std::lock_guard lock(m_log->mutex);
        m_log->calls.push_back("stop");
    }
    Result playFile(const std::string &path) override { return play("file ", path); }
    Result playEvent(const char *eventId) override { return play("event ", eventId); }

private:
    Result play(const char *kind, const std::string &name)
    {
        const std::lock_guard lock(m_log->mutex);
        m_log->calls.push_back(kind + name);
        if (m_log->noOutput)
            return Result::NoOutput;
        return m_log->unplayable.count(name) ? Result::CannotPlay : Result::Playing;
    }
    std::shared_ptr<SoundLog> m_log;
};

// While it lives, CMain::PlayTimeDoneSound plays on a recorder; afterwards on a silent one.
class AlarmRecorder {
public:
    AlarmRecorder() { setSoundDeviceForTests(std::make_unique<RecordingSoundDevice>(log)); }
    ~AlarmRecorder() { installSilence(); }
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
        setSoundDeviceForTests(
            std::make_unique<RecordingSoundDevice>(std::make_shared<SoundLog>()));
    }

    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
};
