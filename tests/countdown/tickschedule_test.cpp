// The tick that stops while nothing counts must look, to everything the program shows and
// sounds, exactly like the tick that never stops.
#include "countdown/countdown.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int64_t originMs = 7'000'000;

// What the cook does, at a moment on the fake clock.
struct Action {
    // The order matters twice: describe() indexes its names by these values, and randomScript()
    // draws 0 to 4, which leaves out Stall as the last one.
    enum Kind { Start, Stop, CloseNotice, Replay, ShowNotice, Stall } kind;
    int64_t atMs; // after the window was made
    // Seconds to count for Start, milliseconds for Stall, and nonzero for on with Replay and
    // ShowNotice. Stop and CloseNotice ignore it.
    int32_t value = 0;
};

std::string describe(const Action &action)
{
    static const char *const names[] = { "start", "stop", "close", "replay", "show", "stall" };
    return std::to_string(action.atMs) + " " + names[action.kind] + " "
        + std::to_string(action.value);
}

// A timer that fires when the fake clock passes its moment.
class HandTimer : public CountdownTimer {
public:
    // Keeps a reference to the strip's clock, not a copy, so due moments follow the time as
    // advanceTo() moves it. The clock must outlive the timer.
    explicit HandTimer(const int64_t &now)
        : m_now(now)
    {
    }
    void startOnce(int64_t msFromNow) override
    {
        dueAt = m_now + msFromNow;
        repeating = false;
    }
    void startRepeating(int64_t intervalMs) override
    {
        dueAt = m_now + intervalMs;
        repeating = true;
    }
    void stop() override
    {
        dueAt.reset();
        repeating = false;
    }
    // A precise timer's shot: a repeating one aims at the next moment of its phase, unless it
    // fell a whole interval behind.
    void fire()
    {
        // With a half-second interval, a shot due at 1000 but fired at 1200 aims at 1500 and keeps
        // its phase. Fired at 2345, it finds 1500 already past and aims at 2845, which is off the
        // phase.
        if (repeating) {
            *dueAt += TickSchedule::intervalMs;
            if (*dueAt < m_now)
                dueAt = m_now + TickSchedule::intervalMs;
        } else {
            dueAt.reset();
        }
        // Emitted last, because a handler may stop or re-arm the timer, and a due moment updated
        // after that would overwrite its choice.
        emit fired();
    }

    std::optional<int64_t> dueAt;
    bool repeating = false;

private:
    const int64_t &m_now;
};

// The strip, its notices and the options on a fake clock: the countdown as the program has it,
// or its engine ticked at every moment of the phase, as the always-running timer did.
class Strip {
public:
    // Both ways of running are always built, but a strip drives just one of them. Both write to
    // the same log in the same words, so two strips given one script can be compared entry by
    // entry. The always-ticking one has its first tick one interval after originMs, which fixes
    // the phase at whole intervals from there.
    explicit Strip(bool alwaysTicking)
        : m_alwaysTicking(alwaysTicking)
    {
        m_settings.ShowMsgWindow = true;
        m_settings.UserTimeDoneSound = "bell.wav";
        if (alwaysTicking)
            m_tickAt = originMs + TickSchedule::intervalMs;
        QObject::connect(&m_countdown, &Countdown::startValueChanged,
            [this](int32_t s) { record("start " + std::to_string(s)); });
        QObject::connect(&m_countdown, &Countdown::remainTimeChanged,
            [this](int32_t s) { record("draw " + std::to_string(s)); });
        QObject::connect(&m_countdown, &Countdown::colonChanged,
            [this](bool colon) { record(colon ? "colon" : "blank"); });
        QObject::connect(&m_countdown, &Countdown::alarmDue,
            [this](const std::string &path) { record("alarm " + path); });
        QObject::connect(&m_countdown, &Countdown::noticeDue, [this] { openNotice(); });
    }

    void run(const std::vector<Action> &script, int64_t untilMs)
    {
        // The script must be in order of time: the clock is first brought up to the action's
        // moment, handling whatever falls due on the way, and then the action happens. The clock
        // is never turned back.
        for (const Action &action : script) {
            advanceTo(originMs + action.atMs);
            act(action);
        }
        advanceTo(originMs + untilMs);
    }

    const std::vector<std::string> &log() const { return m_log; }
    bool ticking() const { return m_tick->dueAt.has_value(); }

    void act(const Action &action)
    {
        switch (action.kind) {
        case Action::Start:
            if (m_alwaysTicking)
                m_engine.StartCountdown(action.value);
            else
                m_countdown.start(action.value);
            break;
        case Action::Stop:
            if (m_alwaysTicking)
                m_engine.StopCountdown();
            else
                m_countdown.stop();
            break;
        case Action::CloseNotice:
            // Any notice that closes clears the flag, as the notice window does.
            if (m_notices > 0) {
                // With two notices open, closing one leaves a count of 1 but the flag false. The
                // flag is cleared before the countdown is told, so it finds the new state.
                --m_notices;
                m_settings.MsgWindowOpen = false;
                if (!m_alwaysTicking)
                    m_countdown.noticeClosed();
            }
            break;
        case Action::Replay:
            // The setting changes before settingsChanged() passes the news on.
            m_settings.ReplaySound = action.value != 0;
            settingsChanged();
            break;
        case Action::ShowNotice:
            m_settings.ShowMsgWindow = action.value != 0;
            settingsChanged();
            break;
        case Action::Stall:
            // The process stopped: what falls due meanwhile comes once, when it goes on.
            m_stalledUntil = m_now + action.value;
            break;
        }
    }

    // Handles due events one at a time up to and including the given moment. Both due moments are
    // read afresh on each pass, since handling one event may arm or cancel the other.
    void advanceTo(int64_t until)
    {
        for (;;) {
            const std::optional<int64_t> deadline
                = m_alwaysTicking ? m_deadline : m_deadlineTimer->dueAt;
            const std::optional<int64_t> tick = m_alwaysTicking ? m_tickAt : m_tick->dueAt;
            // On a tie the deadline goes before the tick, in both kinds of strip, so equal moments
            // cannot produce logs in different order.
            const bool deadlineFirst = deadline && (!tick || *deadline <= *tick);
            const std::optional<int64_t> next = deadlineFirst ? deadline : tick;
            if (!next || std::max(*next, m_stalledUntil) > until)
                break;
            // An event due at 10'500 during a stall that lasts until 10'823 is handled at 10'823,
            // and the log shows that later time. Without a stall this is simply the due moment.
            m_now = std::max(*next, m_stalledUntil);
            if (deadlineFirst && m_alwaysTicking) {
                // Cleared before the engine hears of it, because the engine may arm a new deadline
                // in response and that one must survive.
                m_deadline.reset();
                m_engine.DeadlineReached();
            } else if (deadlineFirst) {
                m_deadlineTimer->fire();
            } else if (m_alwaysTicking) {
                *m_tickAt += TickSchedule::intervalMs;
                m_engine.Timer1Timer();
            } else {
                m_tick->fire();
            }
        }
        // The last event may lie before the requested moment, so the clock still has to cover the
        // rest of the way.
        m_now = until;
    }

private:
    void settingsChanged()
    {
        // Only the paced countdown needs telling: it may have to arm or stop its tick. The other
        // engine is ticked regardless.
        if (!m_alwaysTicking)
            m_countdown.settingsChanged();
    }
    void openNotice()
    {
        ++m_notices;
        m_settings.MsgWindowOpen = true;
        record("notice");
    }
    // The moment comes first, so comparing logs compares times as well as events, and std::stoll
    // on an entry reads just the time and stops at the space.
    void record(const std::string &what) { m_log.push_back(std::to_string(m_now) + " " + what); }

    bool m_alwaysTicking;
    // Members are initialised in the order they are declared. The clock and the settings stand
    // above the engine, the timers and the countdown because those take references to them or read
    // them through callbacks.
    int64_t m_now = originMs;
    int64_t m_stalledUntil = 0;
    int m_notices = 0;
    std::vector<std::string> m_log;
    G_STRUCT_tag m_settings;

    // The always-running tick, with no schedule.
    std::optional<int64_t> m_tickAt;
    // An absolute moment on the fake clock; the engine asks in milliseconds from now, and
    // armDeadline adds the present time.
    std::optional<int64_t> m_deadline;
    CountdownEngine m_engine {
        CountdownOutputs {
            .showStartValue = [this](int32_t s) { record("start " + std::to_string(s)); },
            .drawRemainTime = [this](int32_t s) { record("draw " + std::to_string(s)); },
            .drawColonCell = [this](bool colon) { record(colon ? "colon" : "blank"); },
            .playAlarm = [this](const std::string &path) { record("alarm " + path); },
            .openNotification = [this] { openNotice(); },
            .armDeadline = [this](int64_t ms) { m_deadline = m_now + ms; },
            .cancelDeadline = [this] { m_deadline.reset(); },
        },
        m_settings,
        [this] { return m_now; },
    };

    // The program's countdown, left alone by the always-ticking strip.
    HandTimer *m_tick = new HandTimer(m_now);
    // Both timers are owned by m_countdown through the unique_ptrs below; these raw pointers are
    // there to fire and inspect them and must not be deleted. They have to be declared before
    // m_countdown, which takes them over while it is being built.
    HandTimer *m_deadlineTimer = new HandTimer(m_now);
    // Both clocks read the one fake time, so here they can never drift apart.
    Countdown m_countdown {
        m_settings,
        Countdown::Clocks { .sinceBoot = [this] { return m_now; },
            .monotonic = [this] { return m_now; } },
        Countdown::Timers { .tick = std::unique_ptr<CountdownTimer>(m_tick),
            .deadline = std::unique_ptr<CountdownTimer>(m_deadlineTimer) },
    };
};

std::vector<std::string> logOf(bool alwaysTicking, const std::vector<Action> &script, int64_t until)
{
    Strip strip(alwaysTicking);
    strip.run(script, until);
    return strip.log();
}

// Runs the script through two fresh strips and compares complete logs. The assertion is fatal but
// returns only from this helper, so a caller that loops has to look for the failure itself. The
// message spells out the script, which lets a random failure be replayed by hand.
void expectSameAsAlwaysTicking(const std::vector<Action> &script, int64_t until)
{
    const std::vector<std::string> always = logOf(true, script, until);
    const std::vector<std::string> paced = logOf(false, script, until);
    std::string told;
    for (const Action &action : script)
        told += describe(action) + "; ";
    ASSERT_EQ(paced, always) << told;
}

// Moments between ticks, so that no action ties with one.
std::vector<Action> randomScript(std::mt19937 &random)
{
    std::vector<Action> script;
    int64_t at = 0;
    const int32_t durations[] = { 0, 1, 2, 3, 7, 31, 65 };
    const int actions = std::uniform_int_distribution(5, 40)(random);
    for (int i = 0; i < actions; ++i) {
        // Gaps add up, so the script comes out in ascending order as run() needs. They range from
        // a millisecond to 80 seconds, longer than the longest countdown of 65.
        at += std::uniform_int_distribution<int64_t>(1, 80'000)(random);
        // Ticks fall on whole intervals after the origin, so a moment such as 1'500 would coincide
        // with one and becomes 1'501.
        if (at % TickSchedule::intervalMs == 0)
            ++at;
        // Stall is left out of the draw; it has a test of its own below.
        const auto kind = Action::Kind(std::uniform_int_distribution(0, 4)(random));
        int32_t value = std::uniform_int_distribution(0, 1)(random);
        if (kind == Action::Start)
            value = durations[std::uniform_int_distribution(0, 6)(random)];
        script.push_back({ kind, at, value });
    }
    return script;
}

} // namespace

TEST(TickSchedule, RandomDaysLookTheSameAsATickThatNeverStops)
{
    // A fixed seed repeats the same scripts on each run, so a failure can be reproduced.
    std::mt19937 random(20261213);
    for (int scenario = 0; scenario < 300; ++scenario) {
        const std::vector<Action> script = randomScript(random);
        // The extra 200 seconds let the longest countdown, 65 seconds, finish after the last
        // action and still leave 135 for replays of the alarm.
        expectSameAsAlwaysTicking(script, script.back().atMs + 200'000);
        // Stops at the first differing script instead of reporting hundreds.
        if (HasFatalFailure())
            return;
    }
}

TEST(TickSchedule, HandPickedOrderingsLookTheSame)
{
    using A = Action;
    const struct {
        const char *what;
        std::vector<Action> script;
    } cases[] = {
        { "replays switched on while the notice is open start at the next 60 ticks",
            { { A::Start, 1'234, 2 }, { A::Replay, 47'321, 1 } } },
        { "replays switched off and on again keep their moments",
            { { A::Replay, 100, 1 }, { A::Start, 1'234, 1 }, { A::Replay, 20'001, 0 },
                { A::Replay, 95'777, 1 } } },
        { "notice closed, replays stop; a new time-up counts afresh",
            { { A::Replay, 100, 1 }, { A::Start, 1'234, 1 }, { A::CloseNotice, 45'001, 0 },
                { A::Start, 300'003, 3 } } },
        { "a second notice during time-up, then one closed",
            { { A::Replay, 100, 1 }, { A::Start, 1'234, 1 }, { A::Start, 10'111, 2 },
                { A::CloseNotice, 50'001, 0 }, { A::Replay, 61'001, 1 } } },
        { "a new countdown during time-up",
            { { A::Replay, 100, 1 }, { A::Start, 1'234, 1 }, { A::Start, 33'333, 5 } } },
        { "stop, a long rest, then a start ticks within half a second",
            { { A::Start, 999, 30 }, { A::Stop, 5'001, 0 }, { A::Start, 3'600'777, 2 } } },
        { "time-up with notices off, then notices on and replays on",
            { { A::ShowNotice, 10, 0 }, { A::Replay, 20, 1 }, { A::Start, 1'234, 1 },
                { A::ShowNotice, 30'001, 1 }, { A::Start, 40'001, 1 } } },
    };
    for (const auto &c : cases) {
        // Names the ordering in the failure message, since the comparison itself prints just the
        // raw actions.
        SCOPED_TRACE(c.what);
        expectSameAsAlwaysTicking(c.script, c.script.back().atMs + 200'000);
    }
}

TEST(TickSchedule, NothingIsArmedWhileNothingCanChange)
{
    using A = Action;
    const struct {
        const char *state;
        std::vector<Action> script;
        bool ticking;
    } cases[] = {
        { "just started", {}, false },
        { "counting", { { A::Start, 1'001, 600 } }, true },
        { "after Stop", { { A::Start, 1'001, 60 }, { A::Stop, 5'001, 0 } }, false },
        { "time-up, replays off", { { A::Start, 1'001, 1 } }, false },
        { "time-up, notice open, replays on", { { A::Replay, 1, 1 }, { A::Start, 1'001, 1 } },
            true },
        { "time-up, notice closed",
            { { A::Replay, 1, 1 }, { A::Start, 1'001, 1 }, { A::CloseNotice, 9'001, 0 } }, false },
        { "time-up, notices off",
            { { A::ShowNotice, 1, 0 }, { A::Replay, 2, 1 }, { A::Start, 1'001, 1 } }, false },
    };
    for (const auto &c : cases) {
        Strip strip(false);
        // Two minutes is long enough for the one-second countdowns to run out and any change to
        // settle, but the 600-second one is still counting when its state is read.
        strip.run(c.script, 120'000);
        EXPECT_EQ(strip.ticking(), c.ticking) << c.state;
    }
}

TEST(TickSchedule, AStartAfterARestTicksOnThePhaseWithinHalfASecond)
{
    // Just after a tick moment, just before one, just after the next, and 250 ms past a whole day.
    // With half-second ticks the first ones are expected at 500, 500, 1'000 and 86'400'500.
    for (const int64_t startAt : { 1, 499, 501, 86'400'250 }) {
        Strip strip(false);
        // The end is inclusive, so a first tick a full interval after the start would still be in
        // the log.
        strip.run({ { Action::Start, startAt, 3 } }, startAt + TickSchedule::intervalMs);
        // The first entries are the start's own drawing; the next one is tick 1.
        ASSERT_GE(strip.log().size(), 3u);
        const int64_t firstTick = std::stoll(strip.log()[2]) - originMs;
        EXPECT_EQ(firstTick % TickSchedule::intervalMs, 0) << startAt;
        EXPECT_GT(firstTick, startAt);
        EXPECT_LE(firstTick - startAt, TickSchedule::intervalMs);
    }
}

// After the process stood still, the tick comes once late and then on the phase again, every
// half second, whether the timer had been armed once or was repeating.
TEST(TickSchedule, AfterAStallTheTicksComeBackOnThePhase)
{
    // The stall begins at 10'123 with a tick due at 10'500. After 700 ms that tick is 323 ms late,
    // less than an interval; the longer stalls make it later than a whole interval, where
    // HandTimer by itself would leave the phase.
    for (const int64_t stall : { 700, 1'000, 2'345, 9'999 }) {
        Strip strip(false);
        const int64_t resumeAt = 10'123 + stall;
        strip.run({ { Action::Start, 1'001, 60 }, { Action::Stall, 10'123, int32_t(stall) } },
            resumeAt + 5'000);
        std::vector<int64_t> after;
        for (const std::string &entry : strip.log()) {
            const int64_t at = std::stoll(entry) - originMs;
            // Strictly later than the resumption, which leaves out the one late tick handled at
            // that very moment.
            if (at > resumeAt)
                after.push_back(at);
        }
        // Five seconds contain ten half-second moments, so at least nine entries must follow. The
        // 60-second countdown is still running throughout, even after the longest stall.
        ASSERT_GE(after.size(), 9u) << stall;
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i] % TickSchedule::intervalMs, 0) << stall << " tick " << i;
            if (i > 0) {
                EXPECT_EQ(after[i] - after[i - 1], TickSchedule::intervalMs) << stall;
            }
        }
    }
}
