// Stands in for the sound card: a device that keeps, in order, what it was asked to do, for any
// alarm player to play on.
#pragma once

#include "alarm/alarmplayer.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SoundLog {
    std::mutex mutex;
    std::condition_variable changed;
    // "stop", "file <path>" or "event <id>".
    std::vector<std::string> calls;
    // Files and events that cannot be played.
    std::set<std::string> unplayable;
    // Files and events whose play does not come back until released, as a file whose open
    // never returns; "open" holds every device's taking of the output, as a server that hangs.
    std::set<std::string> hanging;
    bool released = false;
    bool noOutput = false;
    // Devices made and not yet destroyed.
    int devices = 0;

    // The calls so far once there are at least this many, or after a generous while: a player
    // that hangs makes the test fail rather than wait for ever.
    std::vector<std::string> awaitCalls(std::size_t count)
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return calls.size() >= count; });
        return calls;
    }
    // True once no device is left, or false after a generous while.
    bool awaitNoDevices()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return devices == 0; });
    }
    void release()
    {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

class RecordingSoundDevice : public SoundDevice {
public:
    explicit RecordingSoundDevice(std::shared_ptr<SoundLog> log)
        : m_log(std::move(log))
    {
        const std::lock_guard lock(m_log->mutex);
        ++m_log->devices;
    }
    ~RecordingSoundDevice() override
    {
        const std::lock_guard lock(m_log->mutex);
        --m_log->devices;
        m_log->changed.notify_all();
    }
    void stop() override
    {
        const std::lock_guard lock(m_log->mutex);
        m_log->calls.push_back("stop");
        m_log->changed.notify_all();
    }
    bool open() override
    {
        std::unique_lock lock(m_log->mutex);
        if (m_log->hanging.count("open"))
            m_log->changed.wait(lock, [this] { return m_log->released; });
        return true;
    }
    Result playFile(const std::string &path) override { return play("file ", path); }
    Result playEvent(const char *eventId) override { return play("event ", eventId); }

private:
    Result play(const char *kind, const std::string &name)
    {
        std::unique_lock lock(m_log->mutex);
        m_log->calls.push_back(kind + name);
        m_log->changed.notify_all();
        if (m_log->hanging.count(name))
            m_log->changed.wait(lock, [this] { return m_log->released; });
        if (m_log->noOutput)
            return Result::NoOutput;
        return m_log->unplayable.count(name) ? Result::CannotPlay : Result::Playing;
    }
    std::shared_ptr<SoundLog> m_log;
};
