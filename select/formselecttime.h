// The modal dialog in which the cook picks the duration of the next countdown from presets and
// fine adjusters, previewed in the strip's amber digits.
#pragma once

#include "select/durationbuttons.h"
#include "select/selectedtime.h"

#include "platform/fixeddialog.h"
#include <cstdint>

class Announcement;
class QGroupBox;
class TImage;
class TdxButton;

class TFormSelectTime : public FixedDialog {
    Q_OBJECT
public:
    explicit TFormSelectTime(QWidget *owner);

    void SetSelectTime(int32_t minutes, int32_t seconds);
    void AddSelectTime(int32_t delta);
    void DrawSelectTime();

    void FormCreate();
    void dxButton1Click();
#define TIVORO_DECLARE_HANDLER(number, group, caption, left, top, width, tab, effect)              \
    void dxButton##number##Click();
    TIVORO_DURATION_BUTTONS(TIVORO_DECLARE_HANDLER)
#undef TIVORO_DECLARE_HANDLER

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    // Tells a screen reader the time just chosen, while the keyboard stays on the button.
    void announceSelectTime();

    TdxButton *dxButton1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GBoxSelect = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    TImage *ImageTimer = nullptr;
    Announcement *m_chosenTime = nullptr;
};
