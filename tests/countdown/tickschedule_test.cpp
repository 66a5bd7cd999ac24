// The tick that stops while nothing counts must look, to everything the program shows and
// sounds, exactly like the tick that never stops.
#include "countdown/countdownengine.h"
#include "countdown/tickschedule.h"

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
    enum Kind { Start, Stop, CloseNotice, Replay, ShowNotice, Stall } kind;
    int64_t atMs; // after the window was made
    int32_t value = 0;
};

std::string describe(const Action &action)
{
    static const char *const names[] = { "start", "stop", "close", "replay", "show", "stall" };
    return std::to_string(action.atMs) + " " + names[action.kind] + " "
        + std::to_string(action.value);
}

// The strip, its notices and the options, on a fake clock, ticked either at every moment of
// the phase (as the always-running timer did) or only when the schedule arms a tick.
class Strip {
public:
    explicit Strip(bool alwaysTicking)
        : m_alwaysTicking(alwaysTicking)
    {
        m_settings.ShowMsgWindow = true;
        m_settings.UserTimeDoneSound = "bell.wav";
        if (alwaysTicking)
            m_tickAt = originMs + TickSchedule::intervalMs;
    }

    void run(const std::vector<Action> &script, int64_t untilMs)
    {
        for (const Action &action : script) {
            advanceTo(originMs + action.atMs);
            act(action);
        }
        advanceTo(originMs + untilMs);
    }

    const std::vector<std::string> &log() const { return m_log; }
    bool ticking() const { return m_tickAt.has_value(); }
    const CountdownEngine &engine() const { return m_engine; }

    void act(const Action &action)
    {
        switch (action.kind) {
        case Action::Start:
            m_engine.StartCountdown(action.value);
            wake();
            break;
        case Action::Stop:
            m_engine.StopCountdown();
            break;
        case Action::CloseNotice:
            // Any notice that closes clears the flag, as the notice window does.
            if (m_notices > 0) {
                --m_notices;
                m_settings.MsgWindowOpen = false;
            }
            break;
        case Action::Replay:
            m_settings.ReplaySound = action.value != 0;
            wake();
            break;
        case Action::ShowNotice:
            m_settings.ShowMsgWindow = action.value != 0;
            wake();
            break;
        case Action::Stall:
            // The process stopped: what falls due meanwhile comes once, when it goes on.
            m_stalledUntil = m_now + action.value;
            break;
        }
    }

    void advanceTo(int64_t until)
    {
        for (;;) {
            const bool deadlineFirst = m_deadline && (!m_tickAt || *m_deadline <= *m_tickAt);
            const std::optional<int64_t> next = deadlineFirst ? m_deadline : m_tickAt;
            if (!next || std::max(*next, m_stalledUntil) > until)
                break;
            m_now = std::max(*next, m_stalledUntil);
            if (deadlineFirst) {
                m_deadline.reset();
                m_engine.DeadlineReached();
            } else if (m_alwaysTicking) {
                *m_tickAt += TickSchedule::intervalMs;
                m_engine.Timer1Timer();
            } else if (m_repeating) {
                // A precise timer's next shot: on the phase, unless it fell a whole interval
                // behind.
                *m_tickAt += TickSchedule::intervalMs;
                if (*m_tickAt < m_now)
                    m_tickAt = m_now + TickSchedule::intervalMs;
                m_schedule.tick();
            } else {
                m_tickAt.reset();
                m_schedule.tick();
            }
        }
        m_now = until;
    }

private:
    void wake()
    {
        if (!m_alwaysTicking)
            m_schedule.wake();
    }
    void record(const std::string &what) { m_log.push_back(std::to_string(m_now) + " " + what); }

    bool m_alwaysTicking;
    int64_t m_now = originMs;
    std::optional<int64_t> m_tickAt;
    bool m_repeating = false;
    int64_t m_stalledUntil = 0;
    std::optional<int64_t> m_deadline;
    int m_notices = 0;
    std::vector<std::string> m_log;
    G_STRUCT_tag m_settings;
    CountdownEngine m_engine {
        CountdownOutputs {
            .showStartValue = [this](int32_t s) { record("start " + std::to_string(s)); },
            .drawRemainTime = [this](int32_t s) { record("draw " + std::to_string(s)); },
            .drawColonCell = [this](bool colon) { record(colon ? "colon" : "blank"); },
            .playAlarm = [this](const std::string &path) { record("alarm " + path); },
            .openNotification =
                [this] {
                    ++m_notices;
                    m_settings.MsgWindowOpen = true;
                    record("notice");
                },
            .armDeadline = [this](int64_t ms) { m_deadline = m_now + ms; },
            .cancelDeadline = [this] { m_deadline.reset(); },
        },
        m_settings,
        [this] { return m_now; },
    };
    // Left alone by the always-ticking strip.
    TickSchedule m_schedule {
        m_engine,
        TickTimer {
            .arm =
                [this](int64_t ms) {
                    m_tickAt = m_now + ms;
                    m_repeating = false;
                },
            .repeat =
                [this] {
                    m_tickAt = m_now + TickSchedule::intervalMs;
                    m_repeating = true;
                },
            .disarm =
                [this] {
                    m_tickAt.reset();
                    m_repeating = false;
                },
        },
        [this] { return m_now; },
    };
};

std::vector<std::string> logOf(bool alwaysTicking, const std::vector<Action> &script, int64_t until)
{
    Strip strip(alwaysTicking);
    strip.run(script, until);
    return strip.log();
}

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
        at += std::uniform_int_distribution<int64_t>(1, 80'000)(random);
        if (at % TickSchedule::intervalMs == 0)
            ++at;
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
    std::mt19937 random(20261213);
    for (int scenario = 0; scenario < 300; ++scenario) {
        const std::vector<Action> script = randomScript(random);
        expectSameAsAlwaysTicking(script, script.back().atMs + 200'000);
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
        strip.run(c.script, 120'000);
        EXPECT_EQ(strip.ticking(), c.ticking) << c.state;
    }
}

TEST(TickSchedule, AStartAfterARestTicksOnThePhaseWithinHalfASecond)
{
    for (const int64_t startAt : { 1, 499, 501, 86'400'250 }) {
        Strip strip(false);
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
    for (const int64_t stall : { 700, 1'000, 2'345, 9'999 }) {
        Strip strip(false);
        const int64_t resumeAt = 10'123 + stall;
        strip.run({ { Action::Start, 1'001, 60 }, { Action::Stall, 10'123, int32_t(stall) } },
            resumeAt + 5'000);
        std::vector<int64_t> after;
        for (const std::string &entry : strip.log()) {
            const int64_t at = std::stoll(entry) - originMs;
            if (at > resumeAt)
                after.push_back(at);
        }
        ASSERT_GE(after.size(), 9u) << stall;
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i] % TickSchedule::intervalMs, 0) << stall << " tick " << i;
            if (i > 0) {
                EXPECT_EQ(after[i] - after[i - 1], TickSchedule::intervalMs) << stall;
            }
        }
    }
}
