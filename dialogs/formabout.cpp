/*
 * Lays out a white window of labels, one picture and a sunken rule at fixed layout coordinates.
 * The constructor asks picture() once for an image that suits the window's pixel ratio at that
 * moment. After that the keyboard is the only input handled here, and four keys close the dialog
 * through reject().
 */
#include "dialogs/formabout.h"

#include "platform/controls.h"
#include "platform/fonts.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

TFormAbout::TFormAbout(QWidget *owner)
    : FixedDialog(owner, Qt::Tool, "FormAbout", "프로그램 정보", { 537, 199 })
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    // Every label here is sized to its text.
    const auto at = [](int left, int top) { return QRect(QPoint(left, top), QSize()); };
    platform::makeLabel(
        this, "Label6", "티보로 타이머   v1.3", blue, at(136, 16), formFont("굴림", 13));

    auto *Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 56, 118, 88);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(picture(devicePixelRatioF()));
    Image1->setAccessibleName(QStringLiteral("라면 봉지를 냄비 위에 든 사진"));

    const char *const story[] = {
        "이 프로그램은 티보로를 위한 것입니다.",
        "요리도중 컴퓨터 하다가 깜빡 잊어 버리는 일 많으시죠. ^^",
        "특히 인터넷에 재미난 것 발견하면 요리하고 있다는 사실도 잊어 버리죠.",
        "라면이 물러 터지는 것도 모르고 모니터 보고 키킥대며 웃기도 하죠.",
        "예. 제가 그렇습니다. 흐흐... 그래서 만들었습니다.",
    };
    // Names run from Label1 to Label5 and tops from 64 to 128; a sixth line would repeat the name
    // Label6 used above.
    for (int line = 0; line < int(std::size(story)); ++line) {
        const QByteArray name = "Label" + QByteArray::number(line + 1);
        platform::makeLabel(
            this, name.constData(), story[line], green, at(136, 64 + 16 * line), baseFont());
    }

    // A lowered box three pixels high: a sunken rule across the window.
    auto *Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 168, 513, 3);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setLineWidth(1);
    // A sunken panel draws its top and left edges in Dark and the other two in Light, so these
    // colours make the rule gray above and white below.
    QPalette shade = Bevel1->palette();
    shade.setColor(QPalette::Dark, QColor(160, 160, 160));
    shade.setColor(QPalette::Light, Qt::white);
    Bevel1->setPalette(shade);

    platform::makeLabel(this, "Label7", "삼 더하기 삼은 육. 삼 곱하기 삼은 구. 모든 것의 모든 것. ",
        palette().color(QPalette::WindowText), at(8, 176), baseFont());
}

void TFormAbout::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        reject();
        return;
    default:
        FixedDialog::keyPressEvent(event);
    }
}

QPixmap TFormAbout::picture(qreal ratio)
{
    if (ratio <= 1)
        return QPixmap(QString::fromLatin1(picturePath));
    QPixmap twice(QString::fromLatin1(picturePath2x));
    // Set before deviceIndependentSize() is read: 236 by 176 pixels then count as 118 by 88, and a
    // ratio of 1.5 scales them to 177 by 132.
    twice.setDevicePixelRatio(2);
    if (ratio == 2)
        return twice;
    // Between the two, or beyond: the finer one brought to the screen's own pixels.
    QPixmap fitted = twice.scaled((twice.deviceIndependentSize() * ratio).toSize(),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Without the ratio, those 177 pixels would count as 177 layout units and be cut off by the
    // 118-wide label.
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}
