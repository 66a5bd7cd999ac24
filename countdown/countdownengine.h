// The one countdown of the process, advanced by its owner's 500 ms ticks.
//
// Ticks alone would lose time whenever they do not arrive (a stalled event loop, a machine
// asleep), so the engine also keeps the start on a clock that runs through suspend and, when a
// tick finds that real time is ahead of the ticks, drops the remaining time to what is really
// left at once. Resuming out of phase, they would still end it up to one tick late, so the owner
// also keeps one deadline armed for the real end.
#pragma once

#include "settings/gstate.h"

#include <cstdint>
#include <functional>
#include <string>

struct CountdownState {
    bool TimerRunning = false;
    int32_t RemainSeconds = 0;
    bool ColonVisible = false;
    bool TimeUp = false;
    int32_t TickCount = 0;
};

// What the engine needs from its owner; any of them may be left empty.
struct CountdownOutputs {
    std::function<void(int32_t seconds)> showStartValue;
    std::function<void(int32_t seconds)> drawRemainTime;
    std::function<void(bool colon)> drawColonCell;
    std::function<void(const std::string &soundPath)> playAlarm;
    std::function<void()> openNotification;
    // One deadline at a time: arming replaces the previous one. The owner calls
    // DeadlineReached when it passes.
    std::function<void(int64_t msFromNow)> armDeadline;
    std::function<void()> cancelDeadline;
};

class CountdownEngine {
public:
    // Milliseconds on a clock that keeps counting while the machine sleeps.
    using Clock = std::function<int64_t()>;
    static int64_t bootClockMs();

    // The settings and the notice flag are read from the record at the moment they are needed.
    CountdownEngine(CountdownOutputs outputs, const G_STRUCT_tag &settings,
        Clock clock = &CountdownEngine::bootClockMs);

    void StartCountdown(int32_t seconds);
    void StopCountdown();
    bool IsCountdownRunning() const { return m_state.TimerRunning; }
    void Timer1Timer();
    // Whether a tick can change anything: while counting, and while a replay can still come.
    // Any other tick only counts itself.
    bool needsTicks() const;
    // Ticks that came while none was needed: counted, so that replays keep their moments.
    void ticksPassed(int64_t count);
    // The owner's deadline has passed: a running countdown whose real end has come ends now,
    // whatever the ticks say. Early, the deadline is aimed again; with nothing running, ignored.
    void DeadlineReached();
    void DrawRemainTime();

    const CountdownState &state() const { return m_state; }

private:
    // The least time that can be left by the clock: the start value less the whole seconds
    // that have really passed, never below 0.
    int32_t leastRemainByClock() const;
    int64_t msToEndByClock() const;
    void armDeadline();
    void cancelDeadline();
    void catchUp(int32_t remain);
    void raiseTimeUp();
    void playAlarm();

    CountdownOutputs m_outputs;
    const G_STRUCT_tag *m_settings;
    Clock m_clock;
    CountdownState m_state;

    int32_t m_startSeconds = 0;
    int64_t m_startedAtMs = 0;
};
