/*
 * Builds the options dialog, fills it from GState and writes the choices back when the user
 * accepts them. Until then they live only in the widgets and in m_soundFile, so leaving by
 * dxButton3Click changes nothing in GState. dxButton1Click copies them to GState, announces them,
 * saves and closes, in that order. A new sound path must pass two checks in dxButton2Click before
 * setSoundFile() takes it, while dxButton4Click empties the path unchecked.
 */
#include "dialogs/formoption.h"

#include "app/cmain.h"
#include "app/errordisplay.h"
#include "app/notices.h"
#include "dialogs/soundfilerule.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/tdxbutton.h"
#include "platform/tdxcheckbox.h"
#include "settings/gstate.h"

#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace {

// Check boxes and radio buttons grow to their caption where the face sets it wider.
template<typename Button>
Button *makeChoice(QWidget *parent, const char *name, const char *caption, const QRect &geometry)
{
    auto *button = new Button(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    // The size hint depends on the caption, so the text is set first. Only the width may grow; a
    // 121-wide button whose hint is 130 becomes 130 wide.
    button->setGeometry(geometry.x(), geometry.y(),
        std::max(geometry.width(), button->sizeHint().width()), geometry.height());
    return button;
}

} // namespace

TFormOption::TFormOption(QWidget *owner)
    : FixedDialog(owner, Qt::Dialog, "FormOption", "옵션...", { 459, 242 })
{
    // FormCreate() writes straight into the widgets, whose pointers are null until buildLayout()
    // has made them.
    buildLayout();
    FormCreate();
}

void TFormOption::buildLayout()
{
    GroupBox1 = platform::makeGroupBox(this, "GroupBox1", " 사운드 ", { 8, 16, 441, 113 });
    CBReplaySound = makeChoice<TdxCheckbox>(GroupBox1, "CBReplaySound",
        "알림창이 떠 있는 동안 반복해서 울림. 울림 간격은 30초 단위.", { 16, 24, 377, 17 });
    Label3
        = platform::makeLabel(GroupBox1, "Label3", "시간이 되었을 때의사용자 효과음 파일 지정하기",
            palette().color(QPalette::WindowText), { QPoint(16, 64), QSize() }, baseFont());
    dxButton4 = platform::makeButton(GroupBox1, "dxButton4", "Clear", { 344, 57, 49, 22 });
    connect(dxButton4, &TdxButton::clicked, this, &TFormOption::dxButton4Click);

    EditSoundFile = new QLineEdit(GroupBox1);
    EditSoundFile->setObjectName(QStringLiteral("EditSoundFile"));
    EditSoundFile->setGeometry(16, 80, 377, 20);
    // With no typing allowed, the path changes only through setSoundFile(), which keeps the shown
    // text and the stored bytes in step.
    EditSoundFile->setReadOnly(true);
    QPalette skyBlue = EditSoundFile->palette();
    skyBlue.setColor(QPalette::Base, QColor(166, 202, 240));
    EditSoundFile->setPalette(skyBlue);
    // The label above names the edit for screen readers.
    Label3->setBuddy(EditSoundFile);

    dxButton2 = platform::makeButton(GroupBox1, "dxButton2", "...", { 396, 78, 29, 22 });
    connect(dxButton2, &TdxButton::clicked, this, &TFormOption::dxButton2Click);
    // Three dots read out say nothing of what the button does.
    dxButton2->setAccessibleName(QStringLiteral("효과음 파일 찾아보기"));

    GroupBox2 = platform::makeGroupBox(this, "GroupBox2", " 알림창 ", { 8, 136, 441, 65 });
    CBShowMsgWindow = makeChoice<TdxCheckbox>(
        GroupBox2, "CBShowMsgWindow", "시간이 되면  알림창 띄우기", { 16, 24, 209, 17 });
    // Radio buttons with the same parent exclude each other, so both must stay children of
    // GroupBox2 for one choice to clear the other.
    RBPos1
        = makeChoice<QRadioButton>(GroupBox2, "RBPos1", "좌측 하단에 표시", { 304, 16, 121, 17 });
    RBPos2
        = makeChoice<QRadioButton>(GroupBox2, "RBPos2", "우측 하단에 표시", { 304, 40, 121, 17 });

    dxButton1 = platform::makeButton(this, "dxButton1", "Ok", { 264, 209, 89, 24 });
    connect(dxButton1, &TdxButton::clicked, this, &TFormOption::dxButton1Click);
    dxButton3 = platform::makeButton(this, "dxButton3", "Cancel", { 360, 209, 89, 24 });
    connect(dxButton3, &TdxButton::clicked, this, &TFormOption::dxButton3Click);

    // The buttons below come first, then the sound group, then the notification group.
    QWidget *const order[] = { dxButton1, dxButton3, EditSoundFile, dxButton2, dxButton4,
        CBReplaySound, CBShowMsgWindow, RBPos1, RBPos2 };
    // Each call links one neighbouring pair, so the pairs must run from first to last to form a
    // single chain.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    dxButton1->setFocus();
}

// Position 0 selects RBPos1 and any other value RBPos2, so a stored 7 shows as RBPos2 and is
// written back as 1 on Ok.
void TFormOption::FormCreate()
{
    setSoundFile(GState.UserTimeDoneSound);
    CBShowMsgWindow->setChecked(GState.ShowMsgWindow);
    CBReplaySound->setChecked(GState.ReplaySound);
    (GState.MsgWindowPosition == 0 ? RBPos1 : RBPos2)->setChecked(true);
}

void TFormOption::setSoundFile(std::string path)
{
    m_soundFile = std::move(path);
    // Decoded for display only; the text is never read back into m_soundFile.
    EditSoundFile->setText(QFile::decodeName(QByteArray::fromStdString(m_soundFile)));
    // Setting the text leaves the cursor at its end; moving it back shows a long path from its
    // beginning.
    EditSoundFile->setCursorPosition(0);
}

void TFormOption::dxButton2Click()
{
    // An empty result, like either refusal below, returns early and leaves the earlier path in
    // place.
    const std::optional<std::string> chosen = platform::chooseFileToOpen(this, OpenDialog1);
    if (!chosen)
        return;
    if (!hasWavExtension(*chosen)) {
        ShowWarning("wav 파일만 허용합니다. wav 파일을 지정하세요.", MB_ICONWARNING);
        return;
    }
    if (!settingsFileCanHold(*chosen)) {
        ShowWarning("파일 이름에 줄바꿈 문자가 있거나 경로가 너무 길어 설정 파일에 저장할 수 "
                    "없습니다. 다른 wav 파일을 지정하세요.",
            MB_ICONWARNING);
        return;
    }
    setSoundFile(*chosen);
}

void TFormOption::dxButton4Click()
{
    // An empty path is stored on Ok like any other; until then GState keeps the old one.
    setSoundFile({});
}

void TFormOption::dxButton1Click()
{
    // GState is filled before the signal, so that listeners find the new values there, and the
    // signal comes before the save, so that they hear of the choices even if writing fails.
    runHandler([this] {
        GState.ShowMsgWindow = CBShowMsgWindow->isChecked();
        GState.ReplaySound = CBReplaySound->isChecked();
        GState.UserTimeDoneSound = m_soundFile;
        GState.MsgWindowPosition = RBPos1->isChecked() ? 0 : 1;
        emit settingsApplied();
        // A failed save leaves the dialog open, so that the user may try again or cancel.
        CMainObject.SaveSettingsWithStripPlace(parentWidget());
        // Ok and Cancel both end in reject(), so the dialog's result cannot tell them apart;
        // settingsApplied is what marks an accepted choice.
        reject();
    });
}

void TFormOption::keyPressEvent(QKeyEvent *event)
{
    // Return is Ok wherever the keyboard is; a push button that has it presses itself and never
    // lets the key reach here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Going through click() gives the key the same path as the mouse, by way of the connected
        // dxButton1Click.
        dxButton1->click();
        return;
    }
    FixedDialog::keyPressEvent(event);
}

void TFormOption::dxButton3Click()
{
    reject();
}
