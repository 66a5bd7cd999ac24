#include "alarm/alarmplayer.h"
#include "support/recordingsounddevice.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;
using namespace std::chrono_literals;

SoundDeviceFactory recordingDevices(std::shared_ptr<SoundLog> log)
{
    return [log] { return std::make_unique<RecordingSoundDevice>(log); };
}

TEST(AlarmPlayer, FallsBackToTheDesktopsAlertOnlyWhenTheFileCannotPlay)
{
    const struct {
        const char *what;
        std::set<std::string> unplayable;
        bool noOutput;
        Calls expected;
    } cases[] = {
        { "the file plays", {}, false, { "stop", "file /a.wav" } },
        { "the file cannot play", { "/a.wav" }, false,
            { "stop", "file /a.wav", "event alarm-clock-elapsed" } },
        { "the theme has no alarm", { "/a.wav", "alarm-clock-elapsed" }, false,
            { "stop", "file /a.wav", "event alarm-clock-elapsed", "event bell" } },
        { "nothing can play", { "/a.wav", "alarm-clock-elapsed", "bell" }, false,
            { "stop", "file /a.wav", "event alarm-clock-elapsed", "event bell" } },
        { "no sound server", {}, true, { "stop", "file /a.wav" } },
    };
    for (const auto &c : cases) {
        auto log = std::make_shared<SoundLog>();
        log->unplayable = c.unplayable;
        log->noOutput = c.noOutput;
        AlarmPlayer player(recordingDevices(log));
        player.play("/a.wav");
        player.waitUntilIdle();
        EXPECT_EQ(log->calls, c.expected) << c.what;
    }
}

TEST(AlarmPlayer, ASecondPlayCutsTheFirstAndStartsAfresh)
{
    auto log = std::make_shared<SoundLog>();
    AlarmPlayer player(recordingDevices(log));
    player.play("/a.wav");
    player.waitUntilIdle();
    player.play("/a.wav");
    player.waitUntilIdle();
    EXPECT_EQ(log->calls, (Calls { "stop", "file /a.wav", "stop", "file /a.wav" }));
}

// Holds the first file until the test lets it go, as a slow sound server would.
class SlowDevice : public RecordingSoundDevice {
public:
    using RecordingSoundDevice::RecordingSoundDevice;
    Result playFile(const std::string &path) override
    {
        std::unique_lock lock(m_gate);
        if (!m_entered) {
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        }
        lock.unlock();
        return RecordingSoundDevice::playFile(path);
    }
    void waitUntilEntered()
    {
        std::unique_lock lock(m_gate);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void release()
    {
        const std::lock_guard lock(m_gate);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_gate;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

TEST(AlarmPlayer, CallersNeverWaitForTheDeviceAndOnlyTheNewestWaitingPlayCounts)
{
    auto log = std::make_shared<SoundLog>();
    auto owned = std::make_unique<SlowDevice>(log);
    SlowDevice &device = *owned;
    // Slow, not stuck: the bound is far off.
    AlarmPlayer player([&owned] { return std::move(owned); }, 1h);

    player.play("/first.wav");
    device.waitUntilEntered();
    // The device is stuck in the first play; these return all the same.
    player.play("/second.wav");
    player.play("/third.wav");
    device.release();
    player.waitUntilIdle();
    EXPECT_EQ(log->calls, (Calls { "stop", "file /first.wav", "stop", "file /third.wav" }));
}

TEST(AlarmPlayer, AFileThatDoesNotStartInTimeGivesWayAndHoldsUpNoLaterAlarm)
{
    auto log = std::make_shared<SoundLog>();
    log->hanging = { "/stuck.wav" };
    int devices = 0;
    auto player = std::make_unique<AlarmPlayer>(
        [&] {
            ++devices;
            return std::make_unique<RecordingSoundDevice>(log);
        },
        50ms);

    player->play("/stuck.wav");
    // Its fallback plays on a fresh device: the stuck one holds its lock for ever.
    EXPECT_EQ(
        log->awaitCalls(3), (Calls { "stop", "file /stuck.wav", "event alarm-clock-elapsed" }));
    player->waitUntilIdle();
    EXPECT_EQ(devices, 2);

    // Every later alarm still sounds; another file plays as usual.
    player->play("/stuck.wav");
    player->waitUntilIdle();
    player->play("/a.wav");
    player->waitUntilIdle();
    EXPECT_EQ(log->awaitCalls(8),
        (Calls { "stop", "file /stuck.wav", "event alarm-clock-elapsed", "stop", "file /stuck.wav",
            "event alarm-clock-elapsed", "stop", "file /a.wav" }));

    // The end does not wait for the stuck ones.
    player.reset();
    // When they come back at last, their late sounds are cut off.
    log->release();
    EXPECT_EQ(log->awaitCalls(10).size(), 10u);
    const std::lock_guard lock(log->mutex);
    EXPECT_EQ(Calls(log->calls.begin() + 8, log->calls.end()), (Calls { "stop", "stop" }));
}

TEST(AlarmPlayer, ALaneBackFromAServerThatHungWhileConnectingPlaysNothing)
{
    auto log = std::make_shared<SoundLog>();
    log->hanging = { "open" };
    AlarmPlayer player(recordingDevices(log), 50ms);

    // The file and both alerts each give up on a device of their own.
    player.play("/a.wav");
    player.waitUntilIdle();
    {
        const std::lock_guard lock(log->mutex);
        EXPECT_EQ(log->calls, (Calls { "stop" }));
        EXPECT_EQ(log->devices, 3);
    }

    // The server comes back long after: each device lets go, and nothing plays.
    log->release();
    ASSERT_TRUE(log->awaitNoDevices());
    EXPECT_EQ(log->awaitCalls(4), (Calls { "stop", "stop", "stop", "stop" }));

    // The next alarm sounds as usual.
    player.play("/a.wav");
    player.waitUntilIdle();
    EXPECT_EQ(
        log->awaitCalls(6), (Calls { "stop", "stop", "stop", "stop", "stop", "file /a.wav" }));
}

} // namespace
