/*
 * Joins the countdown engine to Qt: the engine's callbacks become signals or commands to two
 * timers, and the timers' firings come back as calls into the engine. One timer drives the ticks
 * through the schedule, which arms and stops it; the other is a single shot aimed at the
 * countdown's real end. Timers handed in take the place of the built-in ones.
 */
#include "countdown/countdown.h"

#include <QTimer>
#include <algorithm>
#include <limits>

PreciseTimer::PreciseTimer(const char *name, QObject *parent)
    : CountdownTimer(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QString::fromLatin1(name));
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CountdownTimer::fired);
}

void PreciseTimer::startOnce(int64_t msFromNow)
{
    // Too far for the timer: it fires early and its owner aims it again.
    m_timer->setSingleShot(true);
    // A moment already past becomes 0, which fires on the next pass of the event loop. The upper
    // bound is about 24.8 days: 30 days, 2,592,000,000 ms, is cut to 2,147,483,647, and the engine
    // then finds 444,516,353 ms left and arms again.
    m_timer->start(int(std::clamp<int64_t>(msFromNow, 0, std::numeric_limits<int>::max())));
}

void PreciseTimer::startRepeating(int64_t intervalMs)
{
    m_timer->setSingleShot(false);
    m_timer->start(int(intervalMs));
}

void PreciseTimer::stop()
{
    m_timer->stop();
}

namespace {

std::unique_ptr<CountdownTimer> orPrecise(std::unique_ptr<CountdownTimer> timer, const char *name)
{
    return timer ? std::move(timer) : std::make_unique<PreciseTimer>(name);
}

} // namespace

Countdown::Countdown(const G_STRUCT_tag &settings, QObject *parent)
    : Countdown(settings, Clocks {}, Timers {}, parent)
{
}

// The engine is built before m_timers, which its callbacks use, so none of them may be called
// until the members are all made.
Countdown::Countdown(const G_STRUCT_tag &settings, Clocks clocks, Timers timers, QObject *parent)
    : QObject(parent)
    , m_engine(
          {
              .showStartValue =
                  [this](int32_t seconds) {
                      // Stored before the signal, so that a slot asking startSeconds() gets the
                      // new value.
                      m_startSeconds = seconds;
                      emit startValueChanged(seconds);
                  },
              .drawRemainTime = [this](int32_t seconds) { emit remainTimeChanged(seconds); },
              .drawColonCell = [this](bool colon) { emit colonChanged(colon); },
              .playAlarm = [this](const std::string &path) { emit alarmDue(path); },
              .openNotification = [this] { emit noticeDue(); },
              .armDeadline =
                  [this](int64_t msFromNow) { m_timers.deadline->startOnce(msFromNow); },
              .cancelDeadline = [this] { m_timers.deadline->stop(); },
          },
          settings, std::move(clocks.sinceBoot))
    , m_timers { .tick = orPrecise(std::move(timers.tick), "Timer1"),
        .deadline = orPrecise(std::move(timers.deadline), "countdownDeadline") }
    , m_ticks(m_engine,
          {
              .arm = [this](int64_t msFromNow) { m_timers.tick->startOnce(msFromNow); },
              .repeat = [this] { m_timers.tick->startRepeating(TickSchedule::intervalMs); },
              .disarm = [this] { m_timers.tick->stop(); },
          },
          std::move(clocks.monotonic))
{
    // Found among the owner's children, as every timer of the program is.
    m_timers.tick->setParent(this);
    m_timers.deadline->setParent(this);
    // Runs only while a tick has work, armed on the phase by the schedule.
    connect(m_timers.tick.get(), &CountdownTimer::fired, this, [this] { m_ticks.tick(); });
    // The countdown's real end, which ticks resuming out of phase after a stall would miss.
    connect(m_timers.deadline.get(), &CountdownTimer::fired, this,
        [this] { m_engine.DeadlineReached(); });
}

// The timers are also children of this object, yet are deleted once: the unique_ptrs go first, and
// a deleted child leaves its parent's list before QObject deletes the rest.
Countdown::~Countdown() = default;

void Countdown::start(int32_t seconds)
{
    // The engine comes first, so that the schedule wakes to a countdown already running.
    m_engine.StartCountdown(seconds);
    m_ticks.wake();
}

void Countdown::stop()
{
    m_engine.StopCountdown();
}
