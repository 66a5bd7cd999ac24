#include "app/gstate.h"
#include "countdown/countdownengine.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Drives an engine tick by tick on a fake clock and records what it asks of its owner.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        GState = G_STRUCT_tag {};
        GState.ShowMsgWindow = true;
        GState.UserTimeDoneSound = "/home/cook/bell.wav";
    }
    void TearDown() override { GState = G_STRUCT_tag {}; }

    CountdownOutputs outputs()
    {
        return {
            [this](int32_t s) { log.push_back("start " + std::to_string(s)); },
            [this](int32_t s) { log.push_back("draw " + std::to_string(s)); },
            [this](bool colon) { log.push_back(colon ? "colon" : "blank"); },
            [this](const std::string &path) { log.push_back("alarm " + path); },
            [this] { log.push_back("notice"); },
        };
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
    CountdownEngine engine { outputs(), [this] { return now; } };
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
    GState.ReplaySound = true;
    GState.MsgWindowOpen = true;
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
    GState.MsgWindowOpen = false;
    for (int t = 121; t <= 181; ++t)
        tick();
    GState.MsgWindowOpen = true;
    for (int t = 182; t <= 239; ++t)
        EXPECT_EQ(tick(), Log {}) << t;
    EXPECT_EQ(tick(), (Log { "alarm /home/cook/bell.wav" })); // 240

    // The sound path is read afresh for each replay.
    GState.UserTimeDoneSound.clear();
    for (int t = 241; t < 300; ++t)
        tick();
    EXPECT_EQ(tick(), (Log { "alarm " }));
}

TEST_F(EngineFixture, ReplaysSwitchedOnLaterKeepTheTimeUpCadence)
{
    GState.MsgWindowOpen = true;
    engine.StartCountdown(1);
    tick();
    tick();
    for (int t = 1; t <= 70; ++t)
        EXPECT_EQ(tick(), Log {});
    GState.ReplaySound = true;
    for (int t = 71; t < 120; ++t)
        EXPECT_EQ(tick(), Log {});
    EXPECT_EQ(tick(), (Log { "alarm /home/cook/bell.wav" }));
}

TEST_F(EngineFixture, WithoutANoticeWindowTheAlarmSoundsOnceAndNeverAgain)
{
    GState.ShowMsgWindow = false;
    GState.ReplaySound = true;
    engine.StartCountdown(1);
    tick();
    EXPECT_EQ(tick(), (Log { "draw 0", "alarm /home/cook/bell.wav" }));
    for (int t = 0; t < 300; ++t)
        EXPECT_EQ(tick(), Log {});
}

TEST_F(EngineFixture, StartDuringTimeUpEndsTheReplays)
{
    GState.ReplaySound = true;
    GState.MsgWindowOpen = true;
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
    GState.MsgWindowOpen = true; // one from before is still open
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
    GState.ReplaySound = true;
    GState.MsgWindowOpen = true;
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
