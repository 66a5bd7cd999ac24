// The real chooser, answered the way a user types into it.
#include "platform/filechooser.h"
#include "support/nextmodal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const platform::OpenFileRequest wavRequest { QStringLiteral("원하는 wav 파일을 고르세요."),
    QStringLiteral("*.wav"), QStringLiteral("wav") };

// Filled in by the callback through a pointer. allNonNative also stays true when no chooser opens,
// so it means something only together with the count.
struct Seen {
    int choosers = 0;
    bool allNonNative = true;
};

// Once the chooser is up: looks at it, goes to folder, types name and presses Open, or cancels
// when name is empty.
NextModal<QFileDialog> answerChooser(const QString &folder, const QString &name, Seen *seen)
{
    // The strings are captured by copy and so outlive the caller's temporaries, but seen is a bare
    // pointer whose target must still exist when the dialog appears.
    return NextModal<QFileDialog>([=](QFileDialog &dialog) {
        ++seen->choosers;
        seen->allNonNative &= dialog.testOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(dialog.windowTitle(), wavRequest.title);
        EXPECT_EQ(dialog.nameFilters(), QStringList { QStringLiteral("*.wav") });
        if (name.isEmpty()) {
            dialog.reject();
            return;
        }
        // The folder is set before the name is typed, because a bare name is resolved against the
        // dialog's current folder.
        dialog.setDirectory(folder);
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&dialog, "accept"); // the Open button
    });
}

class RealChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(beside.isValid() && elsewhere.isValid());
        // The working directory belongs to the whole process, so it is saved here and put back in
        // TearDown, which runs before the temporary folders are destroyed.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(beside.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QTemporaryDir beside; // stands for the executable's folder
    QTemporaryDir elsewhere;
    QString previous;
    Seen seen;
};

} // namespace

TEST_F(RealChooser, ReturnsTheFullPathOfAFileThatNeedNotExistAndLeavesTheWorkingDirectory)
{
    struct Typed {
        const char *typed;
        const char *returned;
    };
    // Only a name without an extension gains one: "alarm" becomes "alarm.wav", while "tune.mp3"
    // comes back as typed.
    for (const Typed &t : { Typed { "alarm", "alarm.wav" }, Typed { "bell.WAV", "bell.WAV" },
             Typed { "tune.mp3", "tune.mp3" }, Typed { "종소리", "종소리.wav" } }) {
        // The answer must be in place first, since the next call does not return until the chooser
        // is closed.
        const auto chooser = answerChooser(elsewhere.path(), QString::fromUtf8(t.typed), &seen);
        const std::optional<std::string> chosen = platform::chooseFileToOpen(nullptr, wavRequest);
        ASSERT_TRUE(chosen.has_value()) << t.typed;
        EXPECT_EQ(*chosen,
            QFile::encodeName(elsewhere.filePath(QString::fromUtf8(t.returned))).toStdString());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(*chosen)));
        // The default sound is looked for by its relative name, beside the executable.
        EXPECT_EQ(QDir::currentPath(), beside.path()) << t.typed;
    }
    EXPECT_EQ(seen.choosers, 4);
    EXPECT_TRUE(seen.allNonNative);
}

TEST_F(RealChooser, CancelReturnsNothing)
{
    // The empty name makes the callback reject the dialog.
    const auto chooser = answerChooser(elsewhere.path(), {}, &seen);
    EXPECT_EQ(platform::chooseFileToOpen(nullptr, wavRequest), std::nullopt);
    EXPECT_EQ(seen.choosers, 1);
    EXPECT_EQ(QDir::currentPath(), beside.path());
}
