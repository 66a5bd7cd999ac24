#include "settings/inifile.h"
#include "settings/settingsfile.h"
#include "settingsfixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the text holds of the six settings.
Values read(const IniFile &text)
{
    G_STRUCT_tag state;
    readSettings(text, state);
    return loadedValues(state);
}

// The text once the six settings are written into it.
std::string written(IniFile text, const Values &values)
{
    G_STRUCT_tag state;
    storeValues(values, state);
    EXPECT_TRUE(writeSettings(text, state));
    return text.text();
}

struct Write {
    std::string section;
    std::string key;
    std::string value;
};

// Names that would not read back as themselves, and values that would add lines.
TEST(IniFile, RefusesWhatWouldNotReadBackAndChangesNothing)
{
    const std::string content = "[Data]\r\nMainX=1\r\n";
    for (const Write &w : std::vector<Write> {
             { "Da]ta", "MainX", "2" },
             { "Data\n", "MainX", "2" },
             { " Data", "MainX", "2" },
             { "", "MainX", "2" },
             { "Data", "Main=X", "2" },
             { "Data", ";MainX", "2" },
             { "Data", "[MainX", "2" },
             { "Data", "MainX ", "2" },
             { "Data", "Main\rX", "2" },
             { "Data", std::string("Main\0X", 6), "2" },
             { "Data", "", "2" },
             { "Data", "MainX", "2\r\nMainY=3" },
             { "Data", "MainX", "2\n" },
             { "Data", "MainX", "\r" },
         }) {
        IniFile ini(content);
        EXPECT_FALSE(ini.writeString(w.section, w.key, w.value))
            << "accepted [" << w.section << "] " << w.key << "=" << w.value;
        EXPECT_EQ(ini.text(), content);
    }
}

TEST(IniFile, WritesInOrderAndReadsBackWhatItWrote)
{
    IniFile ini("[b]\r\nz=1\r\n");
    EXPECT_TRUE(ini.writeString("a", "k", "v"));
    EXPECT_TRUE(ini.writeInteger("b", "y", -5));
    EXPECT_TRUE(ini.writeBool("a", "flag", true));
    EXPECT_TRUE(ini.writeString("B", "Z", ""));
    EXPECT_EQ(ini.text(), "[b]\r\nz=\r\ny=-5\r\n[a]\r\nk=v\r\nflag=1\r\n");
    EXPECT_EQ(ini.readString("A", "K", "default"), "v");
    EXPECT_EQ(ini.readString("b", "z", "default"), "");
    EXPECT_EQ(ini.readString("b", "missing", "default"), "default");
    EXPECT_EQ(ini.readInteger("b", "y", 0), -5);
    EXPECT_TRUE(ini.readBool("a", "flag", false));
}

std::vector<HandEdited> handEditedTexts()
{
    const std::string a2044(2044, 'a'), a2045(2045, 'a'), a2046(2046, 'a');
    return {
        { "CommentsSpacingLowerCaseAndLfOnly",
            "; kitchen timer\n[Other]\nColour = red\n\n[ control ]\n  showmsgwindow = 0  \n"
            "; replay is off\n\n[DATA]\nmainx=  812\nMainY =40\n"
            "UserTimeDoneSound = \"/home/cook/bell.wav\"\nmsgwindowposition=1\n",
            Values().show(false).x(812).y(40).sound("/home/cook/bell.wav").corner(1),
            "; kitchen timer\n[Other]\nColour = red\n\n[ control ]\nshowmsgwindow=0\r\n"
            "ReplaySound=0\r\n; replay is off\n\n[DATA]\nmainx=812\r\nMainY=40\r\n"
            "UserTimeDoneSound=/home/cook/bell.wav\r\nmsgwindowposition=1\r\n" },
        { "NoNewlineAtTheEnd", "[Control]\r\nShowMsgWindow=0", Values().show(false),
            "[Control]\r\nShowMsgWindow=0\r\nReplaySound=0\r\n" + defaultDataSection() },
        { "CommentWithoutNewlineAtTheEnd", "[Data]\r\nMainX=5\r\n; end", Values().x(5),
            "[Data]\r\nMainX=5\r\nMainY=100\r\nUserTimeDoneSound=\r\nMsgWindowPosition=0\r\n"
            "; end\r\n[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "CarriageReturnsOnly", "[Control]\rShowMsgWindow=0\r", Values().show(false),
            "[Control]\rShowMsgWindow=0\r\nReplaySound=0\r\n" + defaultDataSection() },
        { "QuotesKeepInnerBlanks", "[Data]\r\nUserTimeDoneSound=  ' /snd/a b.wav '  \r\n",
            Values().sound(" /snd/a b.wav "),
            "[Data]\r\nUserTimeDoneSound=\" /snd/a b.wav \"\r\nMainX=200\r\nMainY=100\r\n"
            "MsgWindowPosition=0\r\n[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "OnlyOuterMatchingQuotesGo",
            "[Data]\r\nUserTimeDoneSound=\"\"bell.wav\"\"\r\nMainX='5\"\r\n",
            Values().sound("\"bell.wav\""),
            "[Data]\r\nUserTimeDoneSound=\"\"bell.wav\"\"\r\nMainX=200\r\nMainY=100\r\n"
            "MsgWindowPosition=0\r\n[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "LongValueIsCut", "[Data]\r\nUserTimeDoneSound=" + std::string(3000, 'a') + "\r\n",
            Values().sound(std::string(2047, 'a')),
            "[Data]\r\nUserTimeDoneSound=" + std::string(2047, 'a')
                + "\r\nMainX=200\r\nMainY=100\r\nMsgWindowPosition=0\r\n[Control]\r\n"
                  "ShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "CutKeepsNoHalfOfAThreeByteCharacter", "[Data]\r\nUserTimeDoneSound=" + a2045 + "가b\r\n",
            Values().sound(a2045),
            "[Data]\r\nUserTimeDoneSound=" + a2045
                + "\r\nMainX=200\r\nMainY=100\r\nMsgWindowPosition=0\r\n[Control]\r\n"
                  "ShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "CutKeepsNoHalfOfAFourByteCharacter",
            "[Data]\r\nUserTimeDoneSound=" + a2046 + "\xF0\x9F\x94\x94\r\n", Values().sound(a2046),
            "[Data]\r\nUserTimeDoneSound=" + a2046
                + "\r\nMainX=200\r\nMainY=100\r\nMsgWindowPosition=0\r\n[Control]\r\n"
                  "ShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "CutAfterAWholeCharacterKeepsIt", "[Data]\r\nUserTimeDoneSound=" + a2044 + "가나\r\n",
            Values().sound(a2044 + "가"),
            "[Data]\r\nUserTimeDoneSound=" + a2044 + "가"
                + "\r\nMainX=200\r\nMainY=100\r\nMsgWindowPosition=0\r\n[Control]\r\n"
                  "ShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "CutOfBytesThatAreNotUtf8IsPlain",
            "[Data]\r\nUserTimeDoneSound=" + a2046 + "\xEA\x41\x41\r\n",
            Values().sound(a2046 + "\xEA"),
            "[Data]\r\nUserTimeDoneSound=" + a2046
                + "\xEA\r\nMainX=200\r\nMainY=100\r\nMsgWindowPosition=0\r\n[Control]\r\n"
                  "ShowMsgWindow=1\r\nReplaySound=0\r\n" },
        { "FirstKeyAndFirstSectionWin",
            "[Data]\r\nMainX=1\r\nmainx=2\r\n[Control]\r\nReplaySound=1\r\n[data]\r\nMainX=3\r\n"
            "MainY=4\r\n[control]\r\nShowMsgWindow=0\r\n",
            Values().replay(true).x(1),
            "[Data]\r\nMainX=1\r\nmainx=2\r\nMainY=100\r\nUserTimeDoneSound=\r\n"
            "MsgWindowPosition=0\r\n[Control]\r\nReplaySound=1\r\nShowMsgWindow=1\r\n[data]\r\n"
            "MainX=3\r\nMainY=4\r\n[control]\r\nShowMsgWindow=0\r\n" },
        { "ByteOrderMarkIsPassedOverAndKept", "\xEF\xBB\xBF[Control]\r\nShowMsgWindow=0\r\n",
            Values().show(false),
            "\xEF\xBB\xBF[Control]\r\nShowMsgWindow=0\r\nReplaySound=0\r\n"
                + defaultDataSection() },
        { "ByteOrderMarkAlone", "\xEF\xBB\xBF", {}, "\xEF\xBB\xBF" + freshFile({}) },
        { "LinesThatHoldNoKey",
            "MainX=5\r\n[Data]junk\r\n;MainY=7\r\n  ; MsgWindowPosition=3\r\nMainY\r\n"
            "[Control\r\nShowMsgWindow=0\r\n",
            Values().show(false),
            "MainX=5\r\n[Data]junk\r\nMainX=200\r\nMainY=100\r\nUserTimeDoneSound=\r\n"
            "MsgWindowPosition=0\r\n;MainY=7\r\n  ; MsgWindowPosition=3\r\nMainY\r\n"
            "[Control\r\nShowMsgWindow=0\r\nReplaySound=0\r\n" },
    };
}

class HandEditedText : public ::testing::TestWithParam<HandEdited> { };

TEST_P(HandEditedText, ReadsAndWritesBack)
{
    const HandEdited &c = GetParam();
    const IniFile text(c.file);
    const Values values = read(text);
    EXPECT_EQ(values, c.values);

    const std::string saved = written(text, values);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(read(IniFile(saved)), c.values);
}

INSTANTIATE_TEST_SUITE_P(Settings, HandEditedText, ::testing::ValuesIn(handEditedTexts()));

// One key's text in an otherwise complete file.
struct KeyText {
    const char *key;
    std::string text;
    Values values;
};

std::vector<KeyText> keyTexts()
{
    return {
        { "ShowMsgWindow", "true", {} },
        { "ShowMsgWindow", "", {} },
        { "ShowMsgWindow", "0", Values().show(false) },
        { "ShowMsgWindow", "$0", Values().show(false) },
        { "ReplaySound", "true", {} },
        { "ReplaySound", "2", Values().replay(true) },
        { "ReplaySound", "-1", Values().replay(true) },
        { "ReplaySound", "  \"1\"  ", Values().replay(true) },
        { "MainX", "0x64", Values().x(100) },
        { "MainX", "0X64", Values().x(100) },
        { "MainX", "$64", Values().x(100) },
        { "MainX", "x64", Values().x(100) },
        { "MainX", "X6a", Values().x(106) },
        { "MainX", " 100 ", Values().x(100) },
        { "MainX", "' 100'", Values().x(100) },
        { "MainX", "'100 '", {} },
        { "MainX", "007", Values().x(7) },
        { "MainX", "+12", Values().x(12) },
        { "MainX", "100px", {} },
        { "MainX", "1e3", {} },
        { "MainX", "- 5", {} },
        { "MainX", "-$64", {} },
        { "MainX", "+0x64", {} },
        { "MainX", "$", {} },
        { "MainX", "0x", {} },
        { "MainX", "$6g", {} },
        { "MainX", "2147483647", Values().x(2147483647) },
        { "MainX", "2147483648", {} },
        { "MainX", "-2147483648", Values().x(-2147483647 - 1) },
        { "MainX", "-2147483649", {} },
        { "MainX", "99999999999999999999", {} },
        { "MainX", "$FFFFFFFF", Values().x(-1) },
        { "MainX", "$000000000080", Values().x(128) },
        { "MainX", "$100000000", {} },
        { "MainY", "-40", Values().y(-40) },
        { "MsgWindowPosition", "5", Values().corner(5) },
        { "UserTimeDoneSound", "D:\\Sounds\\bell.wav", Values().sound("D:\\Sounds\\bell.wav") },
    };
}

void PrintTo(const KeyText &c, std::ostream *out)
{
    *out << c.key << "=" << c.text;
}

class KeyTextIni : public ::testing::TestWithParam<KeyText> { };

TEST_P(KeyTextIni, ReadsAsItsNumberOrTheDefaultAndWritesTheCanonicalForm)
{
    const KeyText &c = GetParam();
    std::string file = freshFile({});
    const std::string key = std::string("\n") + c.key + "=";
    const auto at = file.find(key) + key.size();
    file.replace(at, file.find('\r', at) - at, c.text);
    IniFile text(file);

    const Values values = read(text);
    EXPECT_EQ(values, c.values) << c.key << "=" << c.text;
    EXPECT_EQ(written(text, values), freshFile(c.values));
}

INSTANTIATE_TEST_SUITE_P(Settings, KeyTextIni, ::testing::ValuesIn(keyTexts()));

TEST(IniFile, TextThatReadingWouldChangeComesBackAsWritten)
{
    IniFile text;
    for (const std::string sound : { " /snd/lead.wav", "/snd/trail.wav ", "\t/snd/tab.wav",
             "\"/snd/q.wav\"", "'q'", "''", "\"", "'a\"", "a=b;c", "\xEA\xB0\x80.wav" }) {
        ASSERT_TRUE(text.writeString("Data", "UserTimeDoneSound", sound)) << sound;
        EXPECT_EQ(read(IniFile(text.text())).UserTimeDoneSound, sound);
    }
}

} // namespace
