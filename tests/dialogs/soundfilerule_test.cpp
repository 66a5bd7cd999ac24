/*
 * Runs two checks on a sound file's path given as text: whether it ends in a wav extension, and
 * whether the settings file can hold it. Each test walks a table of paths paired with the expected
 * answer, so a new case is one more row.
 */
#include "dialogs/soundfilerule.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

TEST(SoundFileRule, OnlyWavInAnyLetterCaseIsAccepted)
{
    const struct {
        std::string_view path;
        bool accepted;
    } cases[] = {
        { "/home/cook/bell.wav", true },
        { "/home/cook/bell.WAV", true },
        { "/home/cook/bell.wAv", true },
        { "/home/cook/alarm.bak.wav", true },
        { "/home/cook/소리/종소리.wav", true },
        { "/home/cook/.wav", true }, // the name is nothing but the extension
        { "/home/cook/song.mp3", false },
        { "/home/cook/alarm", false },
        { "/home/cook/my.sounds/alarm", false },
        { "/home/cook/my.wav/alarm", false },
        { "/home/cook/alarm.wav.bak", false },
        { "/home/cook/alarm.wave", false },
        { "/home/cook/alarm.wa", false },
        { "/home/cook/alarm.wav ", false },
        { "/home/cook/alarm.", false },
        { "/home/cook/alarmwav", false },
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row.
    for (const auto &c : cases)
        EXPECT_EQ(hasWavExtension(c.path), c.accepted) << c.path;
}

TEST(SoundFileRule, TheSettingsFileHoldsNoLineBreakAndNoMoreThanItReadsBack)
{
    // 1 + 2042 + 4 makes 2047 bytes, the longest path expected to fit; the extra "v" below makes
    // 2048 and must be refused.
    const std::string longest = "/" + std::string(2042, 's') + ".wav";
    const struct {
        std::string path;
        bool held;
    } cases[] = {
        { "/home/cook/bell.wav", true },
        { " /home/cook/'bell'.wav ", true }, // quotes keep what reading would trim
        { "/home/cook/a\nMainY=1\n.wav", false },
        { "/home/cook/a\r.wav", false },
        { "/home/cook/a\r\n[Evil]\r\n.wav", false },
        { longest, true },
        { longest + "v", false },
    };
    // PrintToString escapes line breaks in the message, and 40 characters keep the long paths
    // short.
    for (const auto &c : cases)
        EXPECT_EQ(settingsFileCanHold(c.path), c.held)
            << ::testing::PrintToString(c.path.substr(0, 40));
}
