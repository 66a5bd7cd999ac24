// The error a save throws reaches the user through the error display.
#include "app/cmain.h"
#include "app/errordisplay.h"
#include "settings/settingsfixture.h"
#include "support/messageboxrecorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Makes the settings file read-only so that SaveSettings throws inside runHandler, which must end
// the handler there and show a single error box.
TEST_F(SettingsFile, WriteErrorReachesTheUserThroughTheErrorDisplay)
{
    writeFile(freshFile({}));
    ::chmod(path.c_str(), 0444);
    MessageBoxRecorder recorder;
    bool after = false;
    CMainObject = CMain(folder);
    runHandler([&] {
        CMainObject.SaveSettings();
        after = true;
    });
    // Puts a default-built object back into the global, so later tests do not save through the one
    // tied to this folder.
    CMainObject = CMain();

    EXPECT_FALSE(after);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, QStringLiteral("티보로 타이머"));
    EXPECT_EQ(recorder.boxes[0].text, QString::fromStdString("Unable to write to " + path + "."));
    EXPECT_EQ(recorder.boxes[0].flags, MB_ICONERROR);
}

} // namespace
