// Plays the alarm on a sound device without making the caller wait: one alarm at a time, a new
// one cutting off the last, and the desktop's own alert when a file cannot be played or is slow
// to start.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// What the alarm needs from a sound library. Its calls may block (a server that is slow to
// answer, a file whose open never returns), so only a thread of the player's makes them.
class SoundDevice {
public:
    enum class Result {
        Playing,
        CannotPlay, // this sound: missing, unreadable, not audio
        NoOutput, // no sound server or card: nothing will play now
    };

    virtual ~SoundDevice() = default;
    // Cuts off the alarm still playing, if any, and lets go of the output.
    virtual void stop() = 0;
    // Takes hold of the output: false when there is none. A server that does not answer holds
    // this call, before anything has been asked to play.
    virtual bool open() = 0;
    // Starts a file playing once on the output held.
    virtual Result playFile(const std::string &path) = 0;
    // Starts a sound of the desktop's sound theme, named by its event.
    virtual Result playEvent(const char *eventId) = 0;
};

// The theme's events tried, in order, when the alarm's file cannot be played.
inline constexpr const char *alertEvents[] = { "alarm-clock-elapsed", "bell" };

using SoundDeviceFactory = std::function<std::unique_ptr<SoundDevice>()>;

class AlarmPlayer {
public:
    // How long one sound may take to start before the next fallback plays instead.
    static constexpr std::chrono::milliseconds defaultStartBound { 300 };

    // A device that hangs is left to itself and a fresh one made for what follows.
    explicit AlarmPlayer(
        SoundDeviceFactory makeDevice, std::chrono::milliseconds startBound = defaultStartBound);
    // Waits at most the start bound for a call under way; a device that hangs is left to the
    // end of the process rather than holding up its exit.
    ~AlarmPlayer();

    AlarmPlayer(const AlarmPlayer &) = delete;
    AlarmPlayer &operator=(const AlarmPlayer &) = delete;

    // Returns at once: stops the sound still playing, then plays the file, falling back to the
    // theme's alert. Plays asked for while the player is busy are folded into the newest.
    void play(std::string path);
    // Blocks until every play asked for so far has started, failed or been given up.
    void waitUntilIdle();

private:
    struct Shared;
    struct Lane;
    static void run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
