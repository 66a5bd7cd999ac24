#include "countdown/tickschedule.h"

#include <algorithm>
#include <ctime>

int64_t TickSchedule::monotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

TickSchedule::TickSchedule(CountdownEngine &engine, TickTimer timer, Clock clock)
    : m_engine(engine)
    , m_timer(std::move(timer))
    , m_clock(std::move(clock))
    , m_originMs(m_clock())
{
}

namespace {

// How late a tick may come and still set the phase of a repeating timer.
constexpr int64_t phaseToleranceMs = 20;

} // namespace

void TickSchedule::tick()
{
    const int64_t now = m_clock();
    const int64_t previous = m_lastTick;
    m_armed = false;
    // A timer that fires a hair early still delivers the moment it was armed for.
    m_lastTick = std::max(m_lastTick + 1, momentsPassed(now));
    m_engine.Timer1Timer();
    if (m_engine.needsTicks()) {
        keepTicking(now, m_lastTick - previous - 1);
    } else {
        m_repeating = false;
        if (m_timer.disarm)
            m_timer.disarm();
    }
}

void TickSchedule::keepTicking(int64_t now, int64_t missed)
{
    // A repeating timer that missed a whole interval starts its phase again from that late
    // shot; one that came late by less keeps it.
    if (m_repeating && missed == 0) {
        m_armed = true;
        return;
    }
    const int64_t late = now - (m_originMs + m_lastTick * intervalMs);
    if (m_timer.repeat && late >= 0 && late <= phaseToleranceMs) {
        m_armed = true;
        m_repeating = true;
        m_timer.repeat();
        return;
    }
    armNext(now);
}

void TickSchedule::wake()
{
    if (m_armed || !m_engine.needsTicks())
        return;
    const int64_t now = m_clock();
    const int64_t unheard = std::max<int64_t>(0, momentsPassed(now) - m_lastTick);
    m_lastTick += unheard;
    m_engine.ticksPassed(unheard);
    armNext(now);
}

int64_t TickSchedule::momentsPassed(int64_t now) const
{
    return std::max<int64_t>(0, (now - m_originMs) / intervalMs);
}

void TickSchedule::armNext(int64_t now)
{
    m_armed = true;
    m_repeating = false;
    if (m_timer.arm)
        m_timer.arm(std::max<int64_t>(0, m_originMs + (m_lastTick + 1) * intervalMs - now));
}
