#include "select/formselecttime.h"

#include "app/cmain.h"
#include "app/notices.h"
#include "countdown/digitstrip.h"
#include "countdown/timetext.h"
#include "platform/announcement.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/tdxbutton.h"
#include "platform/timage.h"

#include <QGroupBox>
#include <QShowEvent>
#include <QTimer>
#include <map>

namespace {
constexpr int openingWordsDelayMs = 500;
}

TFormSelectTime::TFormSelectTime(QWidget *owner)
    : FixedDialog(owner, Qt::Dialog, "FormSelectTime", "타이머 시간 선택", { 424, 431 })
{
    buildLayout();
    FormCreate();
}

void TFormSelectTime::buildLayout()
{
    // The buttons keep the keyboard; the time each one chooses is told aside.
    m_chosenTime = new Announcement(this);
    m_chosenTime->setObjectName(QStringLiteral("ChosenTime"));
    dxButton1 = platform::makeButton(this, "dxButton1", "타이머 시작", { 168, 392, 97, 33 });
    connect(dxButton1, &TdxButton::clicked, this, &TFormSelectTime::dxButton1Click);

    GroupBox1 = platform::makeGroupBox(this, "GroupBox1", " 간편 요리 ", { 8, 8, 409, 131 });
    const QColor purple(128, 0, 128);
    platform::makeLabel(GroupBox1, "Label1", "면요리 (라면 우동 냉면 쫄면 짜장 스파게티 등)",
        purple, { 88, 16, 254, 12 }, baseFont());
    platform::makeLabel(GroupBox1, "Label2", "기타 요리 (끓이고 찌지고 볶고 쫄이고 룰루랄라~~)",
        purple, { 88, 72, 280, 12 }, baseFont());
    GroupBox2 = platform::makeGroupBox(this, "GroupBox2", " 간편 시간 선택 ", { 8, 144, 409, 99 });
    GBoxSelect = platform::makeGroupBox(this, "GBoxSelect", "선택 시간 조절 ", { 8, 328, 409, 59 });
    ImageTimer = new TImage(GBoxSelect);
    ImageTimer->setObjectName(QStringLiteral("ImageTimer"));
    ImageTimer->setGeometry(10, 19, digitstrip::width, digitstrip::height);
    ImageTimer->setSpokenName(
        [] { return QString::fromStdString(spokenTimeText(PendingSeconds)); });
    GroupBox3 = platform::makeGroupBox(this, "GroupBox3", "긴 시간 선택 ", { 7, 248, 409, 75 });
    platform::makeLabel(GroupBox3, "Label3",
        "100분부터는 맨 앞자리는 시간 표시에서 생략되어 보입니다.", QColor(128, 128, 0),
        { 80, 56, 322, 12 }, baseFont());

    // Each group's buttons by their place in its tab order.
    std::map<QGroupBox *, std::map<int, QWidget *>> tabOrders;
#define TIVORO_MAKE_BUTTON(number, group, caption, left, top, width, tab, effect)                  \
    {                                                                                              \
        TdxButton *button                                                                          \
            = platform::makeButton(group, "dxButton" #number, caption, { left, top, width, 33 });  \
        connect(button, &TdxButton::clicked, this, &TFormSelectTime::dxButton##number##Click);     \
        tabOrders[group][tab] = button;                                                            \
    }
    TIVORO_DURATION_BUTTONS(TIVORO_MAKE_BUTTON)
#undef TIVORO_MAKE_BUTTON

    // The start button first, then the groups, the adjusters before the long presets.
    QWidget *previous = dxButton1;
    for (QGroupBox *group : { GroupBox1, GroupBox2, GBoxSelect, GroupBox3 }) {
        for (const auto &[tab, button] : tabOrders[group]) {
            setTabOrder(previous, button);
            previous = button;
        }
    }
    dxButton1->setFocus();
}

void TFormSelectTime::FormCreate()
{
    PendingSeconds = 0;
    DrawSelectTime();
}

void TFormSelectTime::SetSelectTime(int32_t minutes, int32_t seconds)
{
    PendingSeconds = minutes * 60 + seconds;
    DrawSelectTime();
    announceSelectTime();
}

void TFormSelectTime::AddSelectTime(int32_t delta)
{
    PendingSeconds = adjustedSeconds(PendingSeconds, delta);
    DrawSelectTime();
    announceSelectTime();
}

void TFormSelectTime::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    // After the dialog's own name and its focused button, the time it starts from; not within
    // the burst of events that a new dialog sets off, which a screen reader may cut short
    // unheard.
    if (!event->spontaneous())
        QTimer::singleShot(openingWordsDelayMs, this, &TFormSelectTime::announceSelectTime);
}

void TFormSelectTime::announceSelectTime()
{
    m_chosenTime->announce(QStringLiteral("선택 시간 ") + ImageTimer->spokenName());
}

void TFormSelectTime::DrawSelectTime()
{
    // Always with the colon: the preview does not blink.
    const std::string text = FormatTimeText(PendingSeconds);
    for (int slot = 0; slot < 5; ++slot)
        CMainObject.DrawTimeChar(*ImageTimer, slot, text[size_t(slot)]);
    ImageTimer->refresh();
}

void TFormSelectTime::dxButton1Click()
{
    if (PendingSeconds > 0) {
        ChosenSeconds = PendingSeconds;
        done(QDialog::Accepted);
        return;
    }
    ShowNotice("시간을 선택해야 타이머를 시작할 수 있습니다.", MB_ICONINFORMATION);
}

#define TIVORO_DEFINE_HANDLER(number, group, caption, left, top, width, tab, effect)               \
    void TFormSelectTime::dxButton##number##Click()                                                \
    {                                                                                              \
        effect;                                                                                    \
    }
TIVORO_DURATION_BUTTONS(TIVORO_DEFINE_HANDLER)
#undef TIVORO_DEFINE_HANDLER
