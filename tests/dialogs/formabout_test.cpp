/*
 * Checks the about box and the picture in it. The picture resources are examined first as raw JPEG
 * bytes, through a small header reader, and then as pixmaps for several screen ratios. The
 * remaining tests build the dialog itself and check its layout and colours, a grab of its painted
 * pixels, the keys that close it and the names it gives to assistive technology.
 */
#include "dialogs/formabout.h"

#include "layoutchecks.h"
#include "support/accessiblenames.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The defaults double as the result for unreadable data: zero sizes and empty sampling match no
// expected picture, so a broken file fails the checks without an error path.
struct JpegFrame {
    bool jfif = false;
    bool baseline = false;
    int width = 0;
    int height = 0;
    // Horizontal and vertical sampling of each component, as "2x2,1x1,1x1".
    std::string sampling;
};

// Walks the markers up to the first frame header.
JpegFrame readJpegFrame(const QByteArray &bytes)
{
    JpegFrame frame;
    // Reading past the end yields 0 instead of running off the array, so a truncated file needs no
    // further bounds checks. The cast keeps bytes from 0x80 up from turning negative.
    const auto byte = [&](qsizetype at) { return at < bytes.size() ? uint8_t(bytes[at]) : 0; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return frame;
    for (qsizetype at = 2; at + 4 <= bytes.size();) {
        if (byte(at) != 0xFF)
            return frame;
        const uint8_t marker = byte(at + 1);
        // Big-endian, and it counts its own two bytes but not the two of the marker. That is why
        // the step to the next segment adds 2: a segment at 2 with length 16 is followed by one at
        // 20.
        const int length = byte(at + 2) << 8 | byte(at + 3);
        if (marker == 0xE0 && bytes.mid(at + 4, 5) == QByteArray("JFIF\0", 5))
            frame.jfif = true;
        // Markers C0 to CF start a frame, except C4, C8 and CC, which have other uses in JPEG. Of
        // the frame types, just C0 is baseline.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC) {
            frame.baseline = marker == 0xC0;
            // Height is stored before width, after one byte of sample precision.
            frame.height = byte(at + 5) << 8 | byte(at + 6);
            frame.width = byte(at + 7) << 8 | byte(at + 8);
            for (int component = 0; component < byte(at + 9); ++component) {
                // Each component takes three bytes, with its sampling factors in the second: the
                // high half is horizontal, the low half vertical, so 0x22 becomes "2x2".
                const uint8_t factors = byte(at + 11 + 3 * component);
                frame.sampling += (component ? "," : "") + std::to_string(factors >> 4) + "x"
                    + std::to_string(factors & 15);
            }
            return frame;
        }
        at += 2 + length;
    }
    return frame;
}

} // namespace

TEST(AboutPicture, IsABaselineJfifOfItsBoxSizeWithColourSubsampling)
{
    const struct {
        const char *path;
        int scale;
    } pictures[] = { { TFormAbout::picturePath, 1 }, { TFormAbout::picturePath2x, 2 } };
    for (const auto &picture : pictures) {
        QFile file(QString::fromLatin1(picture.path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << picture.path;
        const JpegFrame frame = readJpegFrame(file.readAll());
        EXPECT_TRUE(frame.jfif);
        EXPECT_TRUE(frame.baseline);
        EXPECT_EQ(frame.width, 118 * picture.scale);
        EXPECT_EQ(frame.height, 88 * picture.scale);
        EXPECT_EQ(frame.sampling, "2x2,1x1,1x1");
    }
}

// A screen of more pixels gets a picture drawn with them, not the small one blown up.
TEST(AboutPicture, FitsTheScreensPixels)
{
    // Whatever pixels are chosen, the picture must occupy 118 by 88 units; at 1.5 that means 177
    // by 132 pixels.
    for (const qreal ratio : { 1.0, 1.5, 2.0 }) {
        const QPixmap picture = TFormAbout::picture(ratio);
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(118, 88)) << ratio;
    }
    const QImage small = TFormAbout::picture(1).toImage();
    const QImage fine = TFormAbout::picture(2).toImage().convertToFormat(small.format());
    // Plain scaling repeats the small picture's pixels, which is what the fine picture would look
    // like if it held no detail of its own.
    const QImage blownUp = small.scaled(fine.size());
    int different = 0;
    for (int y = 0; y < fine.height(); ++y) {
        for (int x = 0; x < fine.width(); ++x) {
            const QColor a = fine.pixelColor(x, y), b = blownUp.pixelColor(x, y);
            different += std::abs(a.lightness() - b.lightness()) > 24;
        }
    }
    // More than a fiftieth of the pixels must clearly differ in lightness: over 830 of the 41'536
    // in a picture of 236 by 176.
    EXPECT_GT(different, fine.width() * fine.height() / 50);
}

TEST(AboutBox, ShowsItsLinesAndPictureOnWhite)
{
    TFormAbout about(nullptr);
    about.show();
    EXPECT_EQ(about.size(), QSize(537, 199));
    // Equal limits mean the user cannot resize the box.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_EQ(about.windowType(), Qt::Tool);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("프로그램 정보"));
    expectNothingCutOff(about);

    const auto label
        = [&](const char *name) { return about.findChild<QLabel *>(QString::fromLatin1(name)); };
    // The green story stands in a left-aligned block, 16 pixels a line, clear of the rule.
    for (int line = 1; line <= 5; ++line) {
        const QLabel *story = label(("Label" + std::to_string(line)).c_str());
        ASSERT_NE(story, nullptr);
        // The first line stands at 64 and the fifth at 128.
        EXPECT_EQ(story->pos(), QPoint(136, 48 + 16 * line));
        EXPECT_EQ(story->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        EXPECT_LT(story->geometry().right(), 537 - 8);
    }
    EXPECT_LE(label("Label5")->geometry().bottom(), 168);
    EXPECT_EQ(label("Label6")->font().pixelSize(), 13);
    EXPECT_EQ(label("Label6")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_LE(label("Label6")->geometry().bottom(), 56);

    const QImage shown = about.grab().toImage();
    const QImage picture = QImage(QString::fromLatin1(TFormAbout::picturePath));
    ASSERT_EQ(picture.size(), QSize(118, 88));
    // The crop is in window coordinates but the grab is in device pixels, so they agree at a
    // screen ratio of 1. The formats are matched first so that the comparison is about colours.
    EXPECT_EQ(shown.copy(8, 56, 118, 88), picture.convertToFormat(shown.format()));
    for (const QPoint blank : { QPoint(2, 2), QPoint(530, 190), QPoint(130, 150) })
        EXPECT_EQ(shown.pixelColor(blank), QColor(Qt::white)) << blank.x() << "," << blank.y();
    // The rule: a shaded top edge over the white.
    EXPECT_LT(shown.pixelColor(200, 168).lightness(), 200);
}

// Where no window manager draws a close box, the keyboard is the way out.
TEST(AboutBox, ClicksAndOtherKeysLeaveItOpenButReturnSpaceEscOrTheCloseBoxClose)
{
    TFormAbout about(nullptr);
    about.show();
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(300, 100));
    QTest::mouseClick(about.findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
    for (const Qt::Key key : { Qt::Key_A, Qt::Key_Tab, Qt::Key_Down })
        QTest::keyClick(&about, key);
    EXPECT_TRUE(about.isVisible());
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape }) {
        // The key before has hidden the box, so it is shown again; otherwise the next key would
        // pass without doing anything.
        about.show();
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }

    about.show();
    about.close();
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutBox, EveryControlHasAnAccessibleName)
{
    TFormAbout about(nullptr);
    expectAccessibleNames(&about,
        {
            { "Label6", "티보로 타이머   v1.3" },
            { "Image1", "라면 봉지를 냄비 위에 든 사진" },
            { "Label1", "이 프로그램은 티보로를 위한 것입니다." },
            { "Label2", "요리도중 컴퓨터 하다가 깜빡 잊어 버리는 일 많으시죠. ^^" },
            { "Label3", "특히 인터넷에 재미난 것 발견하면 요리하고 있다는 사실도 잊어 버리죠." },
            { "Label4", "라면이 물러 터지는 것도 모르고 모니터 보고 키킥대며 웃기도 하죠." },
            { "Label5", "예. 제가 그렇습니다. 흐흐... 그래서 만들었습니다." },
            { "Label7", "삼 더하기 삼은 육. 삼 곱하기 삼은 구. 모든 것의 모든 것. " },
        });
}
