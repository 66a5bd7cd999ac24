// When the countdown's 500 ms tick runs. The strip waits most of the day with nothing to
// count, so the tick runs only while the engine has work; a tick that starts again lands on the
// phase fixed at creation and first counts the ticks that passed unheard, so nothing the engine
// does can tell that it stopped.
#pragma once

#include "countdown/countdownengine.h"

#include <cstdint>
#include <functional>

// A timer of the owner's: armed for one shot, or repeating every interval from now on, as a
// precise timer does: a shot that comes late keeps the phase unless a whole interval was missed.
struct TickTimer {
    std::function<void(int64_t msFromNow)> arm;
    std::function<void()> repeat;
    std::function<void()> disarm;
};

class TickSchedule {
public:
    static constexpr int64_t intervalMs = 500;
    // Milliseconds on a clock that stops while the machine sleeps, like the owner's timers.
    using Clock = std::function<int64_t()>;
    static int64_t monotonicMs();

    // The phase is fixed now; nothing is armed until the engine has work.
    TickSchedule(
        CountdownEngine &engine, TickTimer timer, Clock clock = &TickSchedule::monotonicMs);

    // The armed timer fired: one engine tick, then the next one is armed only if it has work.
    void tick();
    // Call after anything that may give the engine work while no tick is armed.
    void wake();

private:
    // How many tick moments have passed since the phase was fixed.
    int64_t momentsPassed(int64_t now) const;
    void armNext(int64_t now);
    // Keeps the tick coming on the phase at the least cost: a repeating timer is left alone
    // while it keeps the phase, since arming one costs more than the tick's own work.
    void keepTicking(int64_t now, int64_t missed);

    CountdownEngine &m_engine;
    TickTimer m_timer;
    Clock m_clock;
    int64_t m_originMs;
    // The moment of the last tick, heard or counted as passed.
    int64_t m_lastTick = 0;
    bool m_armed = false;
    bool m_repeating = false;
};
