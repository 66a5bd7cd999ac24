#include "dialogs/soundfilerule.h"

#include <gtest/gtest.h>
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
    for (const auto &c : cases)
        EXPECT_EQ(hasWavExtension(c.path), c.accepted) << c.path;
}
