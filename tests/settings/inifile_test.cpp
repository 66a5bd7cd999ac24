#include "settings/inifile.h"

#include <gtest/gtest.h>

namespace {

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
        IniFile ini("/settings/TivoroTimer.ini", content);
        try {
            ini.writeString(w.section, w.key, w.value);
            ADD_FAILURE() << "accepted [" << w.section << "] " << w.key << "=" << w.value;
        } catch (const IniWriteError &error) {
            EXPECT_STREQ(error.what(), "Unable to write to /settings/TivoroTimer.ini");
        }
        EXPECT_EQ(ini.content(), content);
    }
}

TEST(IniFile, WritesInOrderAndReadsBackWhatItWrote)
{
    IniFile ini("/settings/TivoroTimer.ini", "[b]\r\nz=1\r\n");
    ini.writeString("a", "k", "v");
    ini.writeInteger("b", "y", -5);
    ini.writeBool("a", "flag", true);
    ini.writeString("B", "Z", "");
    EXPECT_EQ(ini.content(), "[b]\r\nz=\r\ny=-5\r\n[a]\r\nk=v\r\nflag=1\r\n");
    EXPECT_EQ(ini.readString("A", "K", "default"), "v");
    EXPECT_EQ(ini.readString("b", "z", "default"), "");
    EXPECT_EQ(ini.readString("b", "missing", "default"), "default");
    EXPECT_EQ(ini.readInteger("b", "y", 0), -5);
    EXPECT_TRUE(ini.readBool("a", "flag", false));
}

} // namespace
