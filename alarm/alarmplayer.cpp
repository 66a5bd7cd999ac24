#include "alarm/alarmplayer.h"

#include <chrono>

void playAlarmOn(SoundDevice &device, const std::string &path)
{
    device.stop();
    SoundDevice::Result result = device.playFile(path);
    for (const char *event : alertEvents) {
        if (result != SoundDevice::Result::CannotPlay)
            return;
        result = device.playEvent(event);
    }
}

AlarmPlayer::AlarmPlayer(std::unique_ptr<SoundDevice> device)
    : m_queue(std::make_shared<Queue>())
{
    m_queue->device = std::move(device);
    m_thread = std::thread(&AlarmPlayer::run, m_queue);
}

AlarmPlayer::~AlarmPlayer()
{
    std::unique_lock lock(m_queue->mutex);
    m_queue->quit = true;
    m_queue->pending.reset();
    m_queue->wake.notify_one();
    const bool finished
        = m_queue->idle.wait_for(lock, std::chrono::seconds(1), [this] { return !m_queue->busy; });
    lock.unlock();
    if (finished)
        m_thread.join();
    else
        m_thread.detach();
}

void AlarmPlayer::play(std::string path)
{
    const std::lock_guard lock(m_queue->mutex);
    m_queue->pending = std::move(path);
    m_queue->wake.notify_one();
}

void AlarmPlayer::waitUntilIdle()
{
    std::unique_lock lock(m_queue->mutex);
    m_queue->idle.wait(lock, [this] { return !m_queue->busy && !m_queue->pending; });
}

void AlarmPlayer::run(std::shared_ptr<Queue> queue)
{
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->wake.wait(lock, [&] { return queue->quit || queue->pending; });
        if (queue->quit)
            return;
        const std::string path = std::move(*queue->pending);
        queue->pending.reset();
        queue->busy = true;
        lock.unlock();
        playAlarmOn(*queue->device, path);
        lock.lock();
        queue->busy = false;
        queue->idle.notify_all();
    }
}
