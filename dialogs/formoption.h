// The options dialog: the alarm sound file, replays, the notification window and its corner.
// Filled from GState when made; "Ok" stores the choice there and saves the settings file.
#pragma once

#include "platform/filechooser.h"
#include "platform/fixeddialog.h"

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TdxButton;
class TdxCheckbox;

class TFormOption : public FixedDialog {
    Q_OBJECT
public:
    explicit TFormOption(QWidget *owner);

    void FormCreate();
    void dxButton1Click();
    void dxButton2Click();
    void dxButton3Click();
    void dxButton4Click();

    // The path the sound edit holds, as the file system spells it.
    const std::string &soundFile() const { return m_soundFile; }

signals:
    // The choices are in GState, whether or not the file could then be written.
    void settingsApplied();

public:
    const platform::OpenFileRequest OpenDialog1 { QString::fromUtf8("원하는 wav 파일을 고르세요."),
        QStringLiteral("*.wav"), QStringLiteral("wav") };

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void setSoundFile(std::string path);

    QGroupBox *GroupBox1 = nullptr;
    TdxCheckbox *CBReplaySound = nullptr;
    QLabel *Label3 = nullptr;
    TdxButton *dxButton4 = nullptr;
    QLineEdit *EditSoundFile = nullptr;
    TdxButton *dxButton2 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    TdxCheckbox *CBShowMsgWindow = nullptr;
    QRadioButton *RBPos1 = nullptr;
    QRadioButton *RBPos2 = nullptr;
    TdxButton *dxButton1 = nullptr;
    TdxButton *dxButton3 = nullptr;

    // The edit shows the path; its bytes are kept here, since a name that is not UTF-8 would
    // not survive the trip through the edit's text.
    std::string m_soundFile;
};
