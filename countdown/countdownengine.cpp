/*
 * Counts down by two ticks a second, one hiding the colon and the next taking a second off, and
 * holds the result against the time since the start on the clock. When the clock is ahead, the
 * remaining seconds drop to what it allows. The end comes from a tick or from the deadline,
 * whichever is first, and both go through raiseTimeUp(), which sounds the alarm.
 */
#include "countdown/countdownengine.h"

#include <algorithm>
#include <ctime>
#include <limits>

int64_t CountdownEngine::bootClockMs()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

CountdownEngine::CountdownEngine(
    CountdownOutputs outputs, const G_STRUCT_tag &settings, Clock clock)
    : m_outputs(std::move(outputs))
    , m_settings(&settings)
    , m_clock(std::move(clock))
{
}

void CountdownEngine::StartCountdown(int32_t seconds)
{
    m_state.RemainSeconds = seconds;
    m_state.ColonVisible = true;
    if (m_outputs.showStartValue)
        m_outputs.showStartValue(seconds);
    DrawRemainTime();
    m_state.TimerRunning = seconds > 0;
    m_state.TimeUp = false;

    // Both are set before armDeadline(), which works out the time to the end from them. A start of
    // 0 or less is shown but does not run, and raises no alarm.
    m_startSeconds = seconds;
    m_startedAtMs = m_clock();
    if (m_state.TimerRunning)
        armDeadline();
    else
        cancelDeadline();
}

void CountdownEngine::StopCountdown()
{
    m_state.TimerRunning = false;
    cancelDeadline();
    if (m_outputs.drawColonCell)
        m_outputs.drawColonCell(true);
}

void CountdownEngine::DrawRemainTime()
{
    if (m_outputs.drawRemainTime)
        m_outputs.drawRemainTime(m_state.RemainSeconds);
}

void CountdownEngine::Timer1Timer()
{
    ++m_state.TickCount;
    if (m_state.TimeUp && m_settings->ReplaySound) {
        if (m_settings->MsgWindowOpen && m_state.TickCount % 60 == 0)
            playAlarm();
        return;
    }
    if (!m_state.TimerRunning)
        return;

    // From 10 s, the tick at 0.5 s hides the colon and the one at 1.0 s shows 9. If no tick comes
    // until 4.2 s, the clock allows 6, so 10 drops to 6 at once. With the colon hidden, this tick
    // is itself due to take a second off, so only a clock more than one second ahead counts as
    // lost time.
    const int32_t leastRemain = leastRemainByClock();
    if (m_state.ColonVisible) {
        if (leastRemain < m_state.RemainSeconds) {
            catchUp(leastRemain);
        } else {
            if (m_outputs.drawColonCell)
                m_outputs.drawColonCell(false);
            m_state.ColonVisible = false;
            return;
        }
    } else if (leastRemain < m_state.RemainSeconds - 1) {
        catchUp(leastRemain);
    } else {
        m_state.ColonVisible = true;
        --m_state.RemainSeconds;
        DrawRemainTime();
    }

    if (m_state.RemainSeconds <= 0)
        raiseTimeUp();
}

bool CountdownEngine::needsTicks() const
{
    return m_state.TimerRunning
        || (m_state.TimeUp && m_settings->ReplaySound && m_settings->MsgWindowOpen);
}

void CountdownEngine::ticksPassed(int64_t count)
{
    // Added in 64 bits, so the sum cannot overflow: 2,147,483,647 and 3 more make 2,147,483,650,
    // which becomes 70, the same place among 60.
    int64_t total = m_state.TickCount + std::max<int64_t>(0, count);
    // Only the count's place among every 60 ticks is ever read.
    if (total > std::numeric_limits<int32_t>::max())
        total = total % 60 + 60;
    m_state.TickCount = int32_t(total);
}

void CountdownEngine::DeadlineReached()
{
    // The last tick may have ended the countdown already; this keeps the alarm from sounding
    // twice.
    if (!m_state.TimerRunning)
        return;
    if (msToEndByClock() > 0) {
        armDeadline();
        return;
    }
    catchUp(0);
    raiseTimeUp();
}

int32_t CountdownEngine::leastRemainByClock() const
{
    const int64_t elapsedMs = m_clock() - m_startedAtMs;
    if (elapsedMs <= 0)
        return m_startSeconds; // a clock that has not moved (or went back) allows nothing
    return int32_t(std::max<int64_t>(0, m_startSeconds - elapsedMs / 1000));
}

int64_t CountdownEngine::msToEndByClock() const
{
    const int64_t elapsedMs = std::max<int64_t>(0, m_clock() - m_startedAtMs);
    // Widened before multiplying, since from 2,147,484 s on the milliseconds no longer fit in 32
    // bits.
    return std::max<int64_t>(0, int64_t(m_startSeconds) * 1000 - elapsedMs);
}

void CountdownEngine::armDeadline()
{
    if (m_outputs.armDeadline)
        m_outputs.armDeadline(msToEndByClock());
}

void CountdownEngine::cancelDeadline()
{
    if (m_outputs.cancelDeadline)
        m_outputs.cancelDeadline();
}

void CountdownEngine::catchUp(int32_t remain)
{
    m_state.RemainSeconds = remain;
    m_state.ColonVisible = true;
    DrawRemainTime();
    // The owner's timer may have lost time the boot clock kept (a suspend): aim it afresh.
    if (remain > 0)
        armDeadline();
}

void CountdownEngine::raiseTimeUp()
{
    m_state.TimerRunning = false;
    m_state.TimeUp = true;
    // Replays are counted from here, so the first falls 60 ticks, about 30 s, after this alarm.
    m_state.TickCount = 0;
    cancelDeadline();
    playAlarm();
    if (m_settings->ShowMsgWindow && m_outputs.openNotification)
        m_outputs.openNotification();
}

void CountdownEngine::playAlarm()
{
    if (m_outputs.playAlarm)
        m_outputs.playAlarm(m_settings->UserTimeDoneSound);
}
