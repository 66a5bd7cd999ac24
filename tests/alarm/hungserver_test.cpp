// The player on libcanberra against a real sound server that stops answering, as a server does
// that is stopped or swapping: sanitizer_test.sh starts the server and logs what starts on it.
#include "alarm/alarmplayer.h"
#include "alarm/canberradevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Devices made and not yet destroyed: lanes given up on end only with their device.
struct DeviceCount {
    std::mutex mutex;
    std::condition_variable changed;
    int alive = 0;
};

class CountedDevice : public CanberraDevice {
public:
    explicit CountedDevice(std::shared_ptr<DeviceCount> count)
        : m_count(std::move(count))
    {
        const std::lock_guard lock(m_count->mutex);
        ++m_count->alive;
    }
    ~CountedDevice() override
    {
        // The connection goes first, then the count says so.
        stop();
        const std::lock_guard lock(m_count->mutex);
        --m_count->alive;
        m_count->changed.notify_all();
    }

private:
    std::shared_ptr<DeviceCount> m_count;
};

// Streams started on the server so far, read from its event log.
int streamsStarted(const std::string &events)
{
    std::ifstream log(events);
    int count = 0;
    for (std::string line; std::getline(log, line);)
        count += line.find("'new' on sink-input") != std::string::npos;
    return count;
}

// The server's whole event log, for a failure's message.
std::string eventLog(const std::string &events)
{
    std::ifstream log(events);
    return { std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>() };
}

bool streamsReach(const std::string &events, int count)
{
    for (int tries = 0; tries < 250; ++tries) {
        if (streamsStarted(events) >= count)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Stops the server for as long as it lives, as a hung one.
class HungServer {
public:
    explicit HungServer(pid_t pid)
        : m_pid(pid)
    {
        ::kill(m_pid, SIGSTOP);
    }
    ~HungServer() { resume(); }
    void resume() { ::kill(m_pid, SIGCONT); }

private:
    pid_t m_pid;
};

TEST(CanberraAlarm, AServerThatHungStartsNoSoundWhenItComesBackAndTheNextAlarmSounds)
{
    const char *server = std::getenv("SOUND_SERVER_PID");
    const char *eventsVariable = std::getenv("SOUND_SERVER_EVENTS");
    const char *sound = std::getenv("ALARM_SOUND");
    if (!server || !eventsVariable || !sound)
        GTEST_SKIP() << "needs the sound server of sanitizer_test.sh";
    const std::string events = eventsVariable;

    auto count = std::make_shared<DeviceCount>();
    AlarmPlayer player([count] { return std::make_unique<CountedDevice>(count); });
    player.play(sound);
    player.waitUntilIdle();
    ASSERT_TRUE(streamsReach(events, 1)) << "the first alarm did not sound";

    {
        HungServer hung(pid_t(std::atoi(server)));
        // The file and both alerts give up on it, each on a device of its own.
        player.play(sound);
        player.waitUntilIdle();
        std::this_thread::sleep_for(200ms);
        hung.resume();
        std::unique_lock lock(count->mutex);
        EXPECT_TRUE(count->changed.wait_for(lock, 20s, [&] { return count->alive == 0; }))
            << count->alive << " devices still wait for the server";
    }
    // What the server was asked before it hung has reached the log by now.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(streamsStarted(events), 1)
        << "a sound started after the player had given up; the server's events:\n"
        << eventLog(events);

    player.play(sound);
    player.waitUntilIdle();
    EXPECT_TRUE(streamsReach(events, 2)) << "the alarm after the hang did not sound";
}

} // namespace
