#include "alarm/alarmplayer.h"

#include <utility>

namespace {
// Past this many devices stuck in a call, a hung sound server gets no more threads.
constexpr int maxStuckLanes = 4;
} // namespace

struct AlarmPlayer::Shared {
    SoundDeviceFactory makeDevice;
    std::chrono::milliseconds startBound;
    // Guards everything here and in every lane; the one condition wakes all of them.
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> pending;
    bool busy = false;
    bool quit = false;
    int stuckLanes = 0;
};

// One device and the thread that alone calls it, so that a call which hangs holds up nothing
// but this lane.
struct AlarmPlayer::Lane {
    using Call = std::function<SoundDevice::Result(SoundDevice &)>;

    std::unique_ptr<SoundDevice> device;
    Call call;
    std::optional<SoundDevice::Result> result;
    bool released = false; // the player wants nothing more from it
    bool stuck = false; // released while a call had not come back
    bool finished = false;

    static void run(std::shared_ptr<Shared> shared, std::shared_ptr<Lane> lane);
};

void AlarmPlayer::Lane::run(std::shared_ptr<Shared> shared, std::shared_ptr<Lane> lane)
{
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return lane->released || lane->call; });
        if (!lane->call)
            break;
        const Call call = std::exchange(lane->call, nullptr);
        lock.unlock();
        const SoundDevice::Result result = call(*lane->device);
        lock.lock();
        if (lane->released) {
            // Another sound has played in its place, or the player has ended; this lane is
            // owed nothing more, least of all a sound after a server that hung has come back.
            lock.unlock();
            lane->device->stop();
            lock.lock();
            break;
        }
        lane->result = result;
        shared->changed.notify_all();
    }
    if (lane->stuck)
        --shared->stuckLanes;
    lock.unlock();
    lane->device.reset();
    lock.lock();
    lane->finished = true;
    shared->changed.notify_all();
}

AlarmPlayer::AlarmPlayer(SoundDeviceFactory makeDevice, std::chrono::milliseconds startBound)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->makeDevice = std::move(makeDevice);
    m_shared->startBound = startBound;
    m_thread = std::thread(&AlarmPlayer::run, m_shared);
}

AlarmPlayer::~AlarmPlayer()
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->quit = true;
        m_shared->pending.reset();
        m_shared->changed.notify_all();
    }
    m_thread.join();
}

void AlarmPlayer::play(std::string path)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->pending = std::move(path);
    m_shared->changed.notify_all();
}

void AlarmPlayer::waitUntilIdle()
{
    std::unique_lock lock(m_shared->mutex);
    m_shared->changed.wait(lock, [this] { return !m_shared->busy && !m_shared->pending; });
}

void AlarmPlayer::run(std::shared_ptr<Shared> shared)
{
    std::unique_lock lock(shared->mutex);
    std::shared_ptr<Lane> lane;
    // One call on the current device; nothing when it has not come back within the bound, in
    // which case the device is left to itself and the next call gets a fresh one.
    const auto call = [&](Lane::Call what) -> std::optional<SoundDevice::Result> {
        if (shared->quit)
            return std::nullopt;
        if (!lane) {
            if (shared->stuckLanes >= maxStuckLanes)
                return std::nullopt;
            lane = std::make_shared<Lane>();
            lane->device = shared->makeDevice();
            std::thread(&Lane::run, shared, lane).detach();
        }
        lane->call = std::move(what);
        lane->result.reset();
        shared->changed.notify_all();
        shared->changed.wait_for(
            lock, shared->startBound, [&] { return lane->result || shared->quit; });
        if (lane->result)
            return lane->result;
        if (!shared->quit) {
            lane->released = true;
            lane->stuck = true;
            ++shared->stuckLanes;
            lane.reset();
        }
        return std::nullopt;
    };

    for (;;) {
        shared->changed.wait(lock, [&] { return shared->quit || shared->pending; });
        if (shared->quit)
            break;
        // Copied into each call: a call given up on may outlive this loop's round.
        const std::string path = std::move(*shared->pending);
        shared->pending.reset();
        shared->busy = true;
        call([](SoundDevice &device) {
            device.stop();
            return SoundDevice::Result::Playing;
        });
        // Each sound on an output taken in a call of its own: a lane that comes back from a
        // server that hung while it connected finds itself released before it asks for a sound.
        const auto attempt = [&](Lane::Call play) -> std::optional<SoundDevice::Result> {
            const auto opened = call([](SoundDevice &device) {
                return device.open() ? SoundDevice::Result::Playing : SoundDevice::Result::NoOutput;
            });
            if (!opened || *opened == SoundDevice::Result::NoOutput)
                return opened;
            return call(std::move(play));
        };
        // A sound that cannot play, or has not started in time, gives way to the next.
        std::optional<SoundDevice::Result> result
            = attempt([path](SoundDevice &device) { return device.playFile(path); });
        for (const char *event : alertEvents) {
            if ((result && *result != SoundDevice::Result::CannotPlay) || shared->quit)
                break;
            result = attempt([event](SoundDevice &device) { return device.playEvent(event); });
        }
        shared->busy = false;
        shared->changed.notify_all();
    }
    if (lane) {
        lane->released = true;
        shared->changed.notify_all();
        shared->changed.wait_for(lock, shared->startBound, [&] { return lane->finished; });
    }
}
