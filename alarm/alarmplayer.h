// Plays the alarm on a sound device without making the caller wait: one alarm at a time, a new
// one cutting off the last, and the desktop's own alert when a file cannot be played.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// What the alarm needs from a sound library. Its calls may block (a server that is slow to
// answer), so only the player's own thread makes them.
class SoundDevice {
public:
    enum class Result {
        Playing,
        CannotPlay, // this sound: missing, unreadable, not audio
        NoOutput, // no sound server or card: nothing will play now
    };

    virtual ~SoundDevice() = default;
    // Cuts off the alarm still playing, if any.
    virtual void stop() = 0;
    // Starts a file playing once.
    virtual Result playFile(const std::string &path) = 0;
    // Starts a sound of the desktop's sound theme, named by its event.
    virtual Result playEvent(const char *eventId) = 0;
};

// The theme's events tried, in order, when the alarm's file cannot be played.
inline constexpr const char *alertEvents[] = { "alarm-clock-elapsed", "bell" };

// Stops the sound still playing, then plays the file, falling back to the theme's alert.
void playAlarmOn(SoundDevice &device, const std::string &path);

class AlarmPlayer {
public:
    explicit AlarmPlayer(std::unique_ptr<SoundDevice> device);
    // Waits a little for a play under way; a device that hangs is left to the end of the
    // process rather than holding up its exit.
    ~AlarmPlayer();

    AlarmPlayer(const AlarmPlayer &) = delete;
    AlarmPlayer &operator=(const AlarmPlayer &) = delete;

    // Returns at once. Plays asked for while the device is busy are folded into the newest.
    void play(std::string path);
    // Blocks until every play asked for so far has reached the device.
    void waitUntilIdle();

private:
    // Shared with the thread, which may outlive the player when the device hangs.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::optional<std::string> pending;
        bool busy = false;
        bool quit = false;
        std::unique_ptr<SoundDevice> device;
    };
    static void run(std::shared_ptr<Queue> queue);

    std::shared_ptr<Queue> m_queue;
    std::thread m_thread;
};
