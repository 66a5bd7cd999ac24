#include "countdown/countdownengine.h"
#include "settings/gstate.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Drives an engine tick by tick on a fake clock and records what it asks of its owner.
class EngineFixture : public ::testing::Test {
protected:
    CountdownOutputs outputs()
    {
        return {
            .showStartValue = [this](int32_t s) { log.push_back("start " + std::to_string(s)); },
            .drawRemainTime = [this](int32_t s) { log.push_back("draw " + std::to_string(s)); },
            .drawColonCell = [this](bool colon) { log.push_back(colon ? "colon" : "blank"); },
            .playAlarm = [this](const std::string &path) { log.push_back("alarm " + path); },
            .openNotification = [this] { log.push_back("notice"); },
            .armDeadline = [this](int64_t msFromNow) { deadline = now + msFromNow; },
            .cancelDeadline = [this] { deadline.reset(); },
        };
    }
    static G_STRUCT_tag initialSettings()
    {
        G_STRUCT_tag settings;
        settings.ShowMsgWindow = true;
        settings.UserTimeDoneSound = "/home/cook/bell.wav";
        return settings;
    }

    // One tick, 500 ms after the previous one unless told otherwise.
    std::vector<std::string> tick(int64_t afterMs = 500)
    {
        now += afterMs;
        log.clear();
        engine.Timer1Timer();
        return log;
    }
    int count(const std::string &entry) const
    {
        return int(std::count(log.begin(), log.end(), entry));
    }

    int64_t now = 1'000'000;
    std::vector<std::string> log;
    // When the owner's one-shot deadline is due, on the fake clock.
    std::optional<int64_t> deadline;
    G_STRUCT_tag settings = initialSettings();
    CountdownEngine engine { outputs(), settings, [this] { return now; } };
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EngineFixture, StartShowsTheValueAndTheWholeTime)
{
    engine.StartCountdown(210);
    EXPECT_EQ(log, (Log { "start 210", "draw 210" }));
    const CountdownState &s = engine.state();
    EXPECT_TRUE(s.TimerRunning);
    EXPECT_TRUE(s.ColonVisible);
    EXPECT_FALSE(s.TimeUp);
    EXPECT_EQ(s.RemainSeconds, 210);
    EXPECT_TRUE(engine.IsCountdownRunning());
}

TEST_F(EngineFixture, ColonBlanksOnOddTicksAndSecondsFallOnEvenTicks)
{
    engine.StartCountdown(3);
    EXPECT_EQ(tick(), (Log { "blank" }));
    EXPECT_EQ(tick(), (Log { "draw 2" }));
    EXPECT_EQ(tick(), (Log { "blank" }));
    EXPECT_EQ(tick(), (Log { "draw 1" }));
    EXPECT_EQ(tick(), (Log { "blank" }));
    EXPECT_EQ(tick(), (Log { "draw 0", "alarm /home/cook/bell.wav", "notice" }));
    EXPECT_TRUE(engine.state().TimeUp);
    EXPECT_FALSE(engine.state().TimerRunning);
    EXPECT_EQ(engine.state().TickCount, 0);
    // The colon stays shown and time-up is not raised again.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(tick(), Log {});
}

TEST_F(EngineFixture, OneSecondRaisesTheAlarmOnTheSecondTick)
{
    engine.StartCountdown(1);
    EXPECT_EQ(tick(), (Log { "blank" }));
    EXPECT_EQ(tick(), (Log { "draw 0", "alarm /home/cook/bell.wav", "notice" }));
}

TEST_F(EngineFixture, ZeroRunsNothingAndTicksOnlyCount)
{
    engine.StartCountdown(0);
    EXPECT_EQ(log, (Log { "start 0", "draw 0" }));
    EXPECT_FALSE(engine.IsCountdownRunning());
    for (int i = 0; i < 130; ++i)
        EXPECT_EQ(tick(), Log {});
    EXPECT_EQ(engine.state().TickCount, 130);
    EXPECT_FALSE(engine.state().TimeUp);
}

TEST_F(EngineFixture, StopFreezesTheTimeWithTheColon)
{
    engine.StartCountdown(10);
    tick();
    tick();
    tick(); // colon blanked at 9 s
    log.clear();
    engine.StopCountdown();
    EXPECT_EQ(log, (Log { "colon" }));
    EXPECT_FALSE(engine.IsCountdownRunning());
    EXPECT_EQ(engine.state().RemainSeconds, 9);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(tick(), Log {});
    EXPECT_FALSE(engine.state().TimeUp);
}

TEST_F(EngineFixture, NewStartReplacesARunningCountdownWithoutTimeUp)
{
    engine.StartCountdown(2);
    tick();
    tick();
    tick();
    log.clear();
    engine.StartCountdown(60);
    EXPECT_EQ(log, (Log { "start 60", "draw 60" }));
    EXPECT_EQ(tick(), (Log { "blank" }));
    EXPECT_EQ(tick(), (Log { "draw 59" }));
    EXPECT_FALSE(engine.state().TimeUp);
}

TEST_F(EngineFixture, ReplaysEverySixtyTicksOnlyWhileAllThreeHold)
{
    settings.ReplaySound = true;
    settings.MsgWindowOpen = true;
    engine.StartCountdown(1);
    tick();
    tick(); // time-up: TickCount 0

    int alarms = 0;
    for (int t = 1; t <= 120; ++t) {
        tick();
        alarms += count("alarm /home/cook/bell.wav");
        if (t == 59 || t == 119) {
            EXPECT_EQ(alarms, t / 60) << t;
        }
    }
    EXPECT_EQ(alarms, 2);

    // Window closed over tick 180: that replay is lost, not made up when it opens again.
    settings.MsgWindowOpen = false;
    for (int t = 121; t <= 181; ++t)
        tick();
    settings.MsgWindowOpen = true;
    for (int t = 182; t <= 239; ++t)
        EXPECT_EQ(tick(), Log {}) << t;
    EXPECT_EQ(tick(), (Log { "alarm /home/cook/bell.wav" })); // 240

    // The sound path is read afresh for each replay.
    settings.UserTimeDoneSound.clear();
    for (int t = 241; t < 300; ++t)
        tick();
    EXPECT_EQ(tick(), (Log { "alarm " }));
}

TEST_F(EngineFixture, ReplaysSwitchedOnLaterKeepTheTimeUpCadence)
{
    settings.MsgWindowOpen = true;
    engine.StartCountdown(1);
    tick();
    tick();
    for (int t = 1; t <= 70; ++t)
        EXPECT_EQ(tick(), Log {});
    settings.ReplaySound = true;
    for (int t = 71; t < 120; ++t)
        EXPECT_EQ(tick(), Log {});
    EXPECT_EQ(tick(), (Log { "alarm /home/cook/bell.wav" }));
}

TEST_F(EngineFixture, WithoutANoticeWindowTheAlarmSoundsOnceAndNeverAgain)
{
    settings.ShowMsgWindow = false;
    settings.ReplaySound = true;
    engine.StartCountdown(1);
    tick();
    EXPECT_EQ(tick(), (Log { "draw 0", "alarm /home/cook/bell.wav" }));
    for (int t = 0; t < 300; ++t)
        EXPECT_EQ(tick(), Log {});
}

TEST_F(EngineFixture, StartDuringTimeUpEndsTheReplays)
{
    settings.ReplaySound = true;
    settings.MsgWindowOpen = true;
    engine.StartCountdown(1);
    tick();
    tick();
    for (int t = 1; t < 60; ++t)
        tick();
    engine.StartCountdown(0);
    EXPECT_FALSE(engine.state().TimeUp);
    EXPECT_EQ(tick(), Log {}); // TickCount 60: no replay any more
}

TEST_F(EngineFixture, EveryTimeUpOpensANewNotice)
{
    settings.MsgWindowOpen = true; // one from before is still open
    for (int round = 0; round < 2; ++round) {
        engine.StartCountdown(1);
        tick();
        EXPECT_EQ(tick(), (Log { "draw 0", "alarm /home/cook/bell.wav", "notice" }));
    }
}

TEST_F(EngineFixture, StalledLoopCatchesUpAtOnceWithTheColon)
{
    engine.StartCountdown(10);
    tick();
    tick(); // 9 s left after 1 s
    // The loop stalls: the next tick comes 3.7 s late, 5.2 s after the start.
    EXPECT_EQ(tick(4200), (Log { "draw 5" }));
    EXPECT_TRUE(engine.state().ColonVisible);
    // From there on the table's rhythm again.
    EXPECT_EQ(tick(), (Log { "blank" }));
    EXPECT_EQ(tick(), (Log { "draw 4" }));
}

TEST_F(EngineFixture, SleepPastTheEndRaisesTimeUpOnTheFirstTickAfterWaking)
{
    settings.ReplaySound = true;
    settings.MsgWindowOpen = true;
    engine.StartCountdown(9 * 60);
    tick();
    EXPECT_EQ(tick(10 * 60 * 1000), (Log { "draw 0", "alarm /home/cook/bell.wav", "notice" }));
    EXPECT_TRUE(engine.state().TimeUp);
    EXPECT_EQ(engine.state().RemainSeconds, 0);
    EXPECT_EQ(engine.state().TickCount, 0);
    // Replays keep to the tick cadence from the time-up tick.
    for (int t = 1; t < 60; ++t)
        EXPECT_EQ(tick(), Log {});
    EXPECT_EQ(tick(), (Log { "alarm /home/cook/bell.wav" }));
}

TEST_F(EngineFixture, TicksWithoutTheClockMovingFollowTheTable)
{
    engine.StartCountdown(2);
    EXPECT_EQ(tick(0), (Log { "blank" }));
    EXPECT_EQ(tick(0), (Log { "draw 1" }));
    EXPECT_EQ(tick(0), (Log { "blank" }));
    EXPECT_EQ(tick(0), (Log { "draw 0", "alarm /home/cook/bell.wav", "notice" }));
}

// Whatever the delays between ticks, the time shown is never more than half a second ahead
// of real time nor behind it, and time-up comes at most one tick after the full duration.
TEST_F(EngineFixture, LateTicksNeverMakeACountdownLate)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 200; ++round) {
        const int32_t seconds = 1 + int32_t(random() % 120);
        engine.StartCountdown(seconds);
        const int64_t start = now;
        int64_t previousTick = start;
        bool first = true;
        while (!engine.state().TimeUp) {
            int64_t delay = 1 + random() % 500; // the first tick's phase
            if (!first)
                delay = 500 + (random() % 10 == 0 ? random() % 5000 : random() % 20);
            first = false;
            tick(delay);
            const int64_t elapsed = now - start;
            const int32_t remain = engine.state().RemainSeconds;
            ASSERT_LE(remain, std::max<int64_t>(0, seconds - elapsed / 1000)) << round;
            ASSERT_GE(remain, seconds - (elapsed + 500) / 1000) << round;
            if (engine.state().TimeUp) {
                ASSERT_LT(previousTick - start, seconds * 1000) << round;
                ASSERT_GT(elapsed, seconds * 1000 - 500) << round;
            }
            previousTick = now;
        }
    }
}

namespace {

// One thing that happens to the engine, in the order the owner's event loop delivers it.
struct Step {
    enum Kind {
        Tick, // a tick, ms after the previous step
        Deadline, // the armed deadline fires, ms after it was due (late, or early when negative)
        StaleDeadline, // a deadline reported ms after the previous step that is not the armed one
        Suspend, // the machine sleeps ms: the boot clock runs on, the owner's timers do not
        Start, // StartCountdown(ms as seconds)
        Stop,
    } kind;
    int64_t ms = 0;
};

struct DeadlineCase {
    const char *name;
    std::vector<Step> steps;
    Log log; // everything the engine asked of its owner, from the first start on
    std::optional<int64_t> timeUpAt; // ms after the first start
    std::optional<int64_t> armedFor; // the deadline still armed at the end, the same way
};

using S = Step;
const Log timeUp { "draw 0", "alarm /home/cook/bell.wav", "notice" };
const Log started3 { "start 3", "draw 3", "blank" };

Log join(std::initializer_list<Log> parts)
{
    Log all;
    for (const Log &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A 3 s countdown whose first tick comes 300 ms after its start.
const DeadlineCase deadlineCases[] = {
    { "stall, then the deadline before the next tick",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Deadline, 0 }, { S::Tick, 3200 },
            { S::Tick, 500 } },
        join({ started3, timeUp }), 3000, std::nullopt },
    { "stall, then the deadline late in a busy loop",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Deadline, 40 }, { S::Tick, 100 } },
        join({ started3, timeUp }), 3040, std::nullopt },
    { "stall past the end, the tick first",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Tick, 3400 }, { S::StaleDeadline, 0 } },
        join({ started3, timeUp }), 3700, std::nullopt },
    { "ticks reach 0 first, then a stale deadline",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Tick, 500 }, { S::Tick, 500 }, { S::Tick, 500 },
            { S::Tick, 500 }, { S::Tick, 500 }, { S::StaleDeadline, 200 }, { S::Tick, 300 } },
        join({ started3, { "draw 2", "blank", "draw 1", "blank" }, timeUp }), 2800, std::nullopt },
    { "stop before the deadline",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Stop }, { S::StaleDeadline, 2700 },
            { S::Tick, 100 } },
        join({ started3, { "colon" } }), std::nullopt, std::nullopt },
    { "restart: the old deadline does not end the new countdown",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Tick, 500 }, { S::Start, 5 },
            { S::StaleDeadline, 2200 } },
        join({ started3, { "draw 2", "start 5", "draw 5" } }), std::nullopt, 800 + 5000 },
    { "restart with 0 drops the deadline",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Start, 0 }, { S::StaleDeadline, 2700 } },
        join({ started3, { "start 0", "draw 0" } }), std::nullopt, std::nullopt },
    { "a deadline that fires early aims again at the end",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Deadline, -1 } }, started3, std::nullopt, 3000 },
    { "a suspend holds the owner's timer back; the catch-up aims it again",
        { { S::Start, 3 }, { S::Tick, 300 }, { S::Suspend, 1500 }, { S::Tick, 200 },
            { S::Deadline, 0 } },
        join({ started3, { "draw 1" }, timeUp }), 3000, std::nullopt },
};

} // namespace

TEST_F(EngineFixture, DeadlineAndTicksInAnyOrderRaiseTimeUpOnceAtTheRealEnd)
{
    for (const DeadlineCase &c : deadlineCases) {
        SCOPED_TRACE(c.name);
        engine = CountdownEngine { outputs(), settings, [this] { return now; } };
        deadline.reset();
        Log all;
        std::optional<int64_t> firstStart;
        std::optional<int64_t> timeUpAt;
        for (const Step &step : c.steps) {
            log.clear();
            switch (step.kind) {
            case Step::Tick:
                now += step.ms;
                engine.Timer1Timer();
                break;
            case Step::Deadline:
                ASSERT_TRUE(deadline.has_value());
                now = std::max(now, *deadline + step.ms);
                deadline.reset();
                engine.DeadlineReached();
                break;
            case Step::StaleDeadline:
                now += step.ms;
                engine.DeadlineReached();
                break;
            case Step::Suspend:
                now += step.ms;
                if (deadline)
                    *deadline += step.ms;
                break;
            case Step::Start:
                firstStart = firstStart.value_or(now);
                engine.StartCountdown(int32_t(step.ms));
                break;
            case Step::Stop:
                engine.StopCountdown();
                break;
            }
            if (!timeUpAt && engine.state().TimeUp)
                timeUpAt = now - *firstStart;
            all.insert(all.end(), log.begin(), log.end());
        }
        EXPECT_EQ(all, c.log);
        EXPECT_EQ(timeUpAt, c.timeUpAt);
        EXPECT_EQ(engine.state().TimeUp, c.timeUpAt.has_value());
        if (c.armedFor)
            EXPECT_EQ(deadline, *firstStart + *c.armedFor);
        else
            EXPECT_EQ(deadline, std::nullopt);
    }
}

// With the owner firing the deadline when it is due, time-up comes inside the last half second
// before the real end whatever the delays between ticks, and only once.
TEST_F(EngineFixture, DeadlineEndsEveryCountdownByItsRealEndOnce)
{
    std::mt19937 random(1213);
    for (int round = 0; round < 200; ++round) {
        const int32_t seconds = 1 + int32_t(random() % 60);
        engine.StartCountdown(seconds);
        const int64_t end = now + seconds * 1000;
        int64_t nextTick = now + 1 + random() % 500;
        int alarms = 0;
        std::optional<int64_t> timeUpAt;
        while (now < end + 6000) {
            log.clear();
            if (deadline && *deadline <= nextTick) {
                now = *deadline;
                deadline.reset();
                engine.DeadlineReached();
            } else {
                now = nextTick;
                engine.Timer1Timer();
                nextTick = now + 500 + (random() % 10 == 0 ? random() % 5000 : random() % 20);
            }
            alarms += count("alarm /home/cook/bell.wav");
            if (!timeUpAt && engine.state().TimeUp)
                timeUpAt = now;
        }
        ASSERT_EQ(alarms, 1) << round;
        ASSERT_TRUE(timeUpAt.has_value()) << round;
        ASSERT_GT(*timeUpAt, end - 500) << round;
        ASSERT_LE(*timeUpAt, end) << round;
        ASSERT_EQ(deadline, std::nullopt) << round;
    }
}
