// The countdown of the strip: the engine, its tick schedule and the two timers they need, as
// one object that tells what the strip shows and what must happen. The windows only connect.
#pragma once

#include "countdown/countdownengine.h"
#include "countdown/tickschedule.h"

#include <QObject>
#include <memory>
#include <string>

class QTimer;

// A timer as the countdown needs one: a single shot, or a repeat every interval from now on,
// keeping its phase as a precise timer does. Tests drive their own by hand.
class CountdownTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void startOnce(int64_t msFromNow) = 0;
    virtual void startRepeating(int64_t intervalMs) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void fired();
};

// A precise QTimer, named as the program names its timers.
class PreciseTimer : public CountdownTimer {
    Q_OBJECT
public:
    explicit PreciseTimer(const char *name, QObject *parent = nullptr);
    void startOnce(int64_t msFromNow) override;
    void startRepeating(int64_t intervalMs) override;
    void stop() override;

private:
    QTimer *m_timer;
};

class Countdown : public QObject {
    Q_OBJECT
public:
    struct Clocks {
        CountdownEngine::Clock sinceBoot = &CountdownEngine::bootClockMs;
        TickSchedule::Clock monotonic = &TickSchedule::monotonicMs;
    };
    // Left empty, the countdown makes precise timers of its own.
    struct Timers {
        std::unique_ptr<CountdownTimer> tick;
        std::unique_ptr<CountdownTimer> deadline;
    };

    // The settings and the notice flag are read from the record when they are needed.
    explicit Countdown(const G_STRUCT_tag &settings, QObject *parent = nullptr);
    Countdown(const G_STRUCT_tag &settings, Clocks clocks, Timers timers, QObject *parent = nullptr);
    ~Countdown() override;

    void start(int32_t seconds);
    void stop();
    bool isRunning() const { return m_engine.IsCountdownRunning(); }
    // Tells the time left again.
    void showRemainTime() { m_engine.DrawRemainTime(); }
    const CountdownState &state() const { return m_engine.state(); }
    int32_t startSeconds() const { return m_startSeconds; }

    // The 500 ms tick, also for whoever must tick by hand.
    void tick() { m_ticks.tick(); }

    // What may change the work of a countdown that waits: a notice closed, the settings changed.
    // A notice opens from the countdown's own tick, which then looks for work itself.
    void noticeClosed() { m_ticks.wake(); }
    void settingsChanged() { m_ticks.wake(); }

Q_SIGNALS:
    void startValueChanged(int32_t seconds);
    void remainTimeChanged(int32_t seconds);
    void colonChanged(bool colon);
    void alarmDue(const std::string &soundPath);
    void noticeDue();

private:
    CountdownEngine m_engine;
    Timers m_timers;
    TickSchedule m_ticks;
    int32_t m_startSeconds = 0;
};
