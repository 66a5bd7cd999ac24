/*
 * Checks the time display from single glyph tiles up to the finished five-character strip. The
 * first tests need no widgets: they fix names, slot positions and tile pixels, and compare the
 * tiles drawn at build time with freshly painted ones. The fixture then creates the glyph images
 * as children of an owner widget, and a GlyphStore copies them onto a separate display image.
 * Expected pixels are taken from the owner's images at the time of the check, so a test that
 * renames or deletes one also changes what it compares against.
 */
#include "countdown/digitstrip.h"
#include "countdown/glyphs.h"
#include "platform/timage.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DigitStrip, GlyphNamesAndSlots)
{
    EXPECT_EQ(digitstrip::glyphName('0'), QStringLiteral("Image0"));
    EXPECT_EQ(digitstrip::glyphName('9'), QStringLiteral("Image9"));
    EXPECT_EQ(digitstrip::glyphName(':'), QStringLiteral("ImageColon"));
    EXPECT_EQ(digitstrip::glyphName(' '), QStringLiteral("ImageSpace"));
    EXPECT_EQ(digitstrip::glyphName('-'), QStringLiteral("ImageHypon"));
    // Bytes from 0x80 up are negative where char is signed, so a lookup that used the char as an
    // index would go wrong on them.
    for (char other : { 'A', '+', '.', '\0', char(0xB0), char(0xFF) })
        EXPECT_TRUE(digitstrip::glyphName(other).isEmpty()) << int(other);

    // Each step is two columns less than the tile's width: 21 for a 23-wide digit, 11 for the
    // 13-wide colon (42 + 11 = 53). The last digit starts at 74 and ends the strip at 74 + 23 =
    // 97.
    const int lefts[] = { 0, 21, 42, 53, 74 };
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(digitstrip::slotLeft(slot), lefts[slot]);
}

TEST(Glyphs, SizesInkAndShapes)
{
    for (char c : QByteArray("0123456789-")) {
        if (!c)
            continue;
        const QPixmap glyph = glyphs::render(c, 1);
        EXPECT_EQ(glyph.size(), QSize(23, 28)) << c;
    }
    EXPECT_EQ(glyphs::render(':', 1).size(), QSize(13, 28));
    EXPECT_EQ(glyphs::render(' ', 1).size(), QSize(13, 28));
    EXPECT_TRUE(glyphs::render('A', 1).isNull());

    // Crisp on a HiDPI screen: twice the pixels, not a stretched 1x bitmap.
    const QPixmap sharp = glyphs::render('8', 2);
    EXPECT_EQ(sharp.size(), QSize(46, 56));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);

    // Ranges instead of the exact ink colour, so that pixels blended at a segment's edge count as
    // ink too.
    const auto isInk = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 130 && qBlue(p) < 60; };
    // An 8 lights every segment: ink only within columns 6 to 16, rows 5 to 21.
    const QImage eight = glyphs::render('8', 1).toImage();
    int inkPixels = 0;
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 23; ++x) {
            if (!isInk(eight.pixel(x, y)))
                continue;
            ++inkPixels;
            EXPECT_TRUE(x >= 6 && x <= 16 && y >= 5 && y <= 21) << x << "," << y;
        }
    }
    // The loop above passes on a tile without any ink; this makes sure that the 8 was drawn.
    EXPECT_GT(inkPixels, 60);

    const QImage colon = glyphs::render(':', 1).toImage();
    // Opposite corners of the two squares: the upper one starts at (4, 6), the lower one ends at
    // (8, 20). The next two points lie in the gap between the squares and one column to the right
    // of the upper one.
    EXPECT_EQ(colon.pixel(4, 6), glyphs::ink.rgb());
    EXPECT_EQ(colon.pixel(8, 20), glyphs::ink.rgb());
    EXPECT_FALSE(isInk(colon.pixel(6, 13)));
    EXPECT_FALSE(isInk(colon.pixel(9, 8)));
    const QImage blank = glyphs::render(' ', 1).toImage();
    const QImage hyphen = glyphs::render('-', 1).toImage();
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 13; ++x) {
            EXPECT_FALSE(isInk(blank.pixel(x, y)));
            // The blank is the colon's tile without the squares.
            const bool inSquare = x >= 4 && x <= 8 && ((y >= 6 && y <= 10) || (y >= 16 && y <= 20));
            if (!inSquare) {
                EXPECT_EQ(blank.pixel(x, y), colon.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(isInk(hyphen.pixel(11, 13)));
    EXPECT_FALSE(isInk(hyphen.pixel(11, 8)));

    // The embossed edge: grey, lighter at the bottom; a near-black outline inside it.
    EXPECT_LT(qRed(eight.pixel(11, 0)), qRed(eight.pixel(11, 27)));
    EXPECT_NEAR(qRed(eight.pixel(11, 1)), 15, 3);
}

TEST(Glyphs, TheBuildsDrawingsAreTheOnesPaintedNow)
{
    // The strip's first frame takes the tiles the build drew: a missing or stale file would make
    // every start paint them again, or show other pixels than a HiDPI screen's painted ones.
    for (const char c : QByteArray("0123456789: -")) {
        const QImage built = glyphs::drawnAtBuild(c).toImage();
        const QImage painted = glyphs::render(c, 1).toImage();
        ASSERT_FALSE(built.isNull()) << c;
        // Checked apart from the pixels, so that a tile stored in another format is reported as
        // that and not just as a different picture.
        EXPECT_EQ(built.format(), painted.format()) << c;
        EXPECT_EQ(built, painted) << c;
    }
    EXPECT_TRUE(glyphs::drawnAtBuild('A').isNull());
}

namespace {

// Runs its tests at the device pixel ratio given as parameter. Sizes and columns in the tests are
// logical; pictures hold that many times the ratio in pixels, so pixel loops have to scale by it.
class DigitStripFixture : public ::testing::TestWithParam<qreal> {
protected:
    void SetUp() override
    {
        digitstrip::createGlyphImages(&owner, GetParam());
        display.resize(digitstrip::width, digitstrip::height);
        QPixmap old(display.size() * GetParam());
        old.setDevicePixelRatio(GetParam());
        // Magenta marks what has not been drawn yet: a pixel still magenta after a drawing was
        // missed by every tile.
        old.fill(Qt::magenta);
        display.setPicture(old);
    }
    QImage shown() const { return display.picture().toImage(); }
    QImage glyph(char c) const
    {
        return owner.findChild<TImage *>(digitstrip::glyphName(c))->picture().toImage();
    }
    // Columns [from, to] of the display against columns starting at glyphColumn of a glyph.
    void expectColumns(const QImage &image, int from, int to, char c, int glyphColumn) const
    {
        const qreal r = GetParam();
        const QImage tile = glyph(c);
        // The column to is included, hence to + 1 before scaling: columns 21 to 41 at ratio 2 are
        // pixels 42 to 83. Pixel 42 is compared with the tile's pixel 0 when glyphColumn is 0. A
        // mismatch ends only this helper, not the test that called it.
        for (int x = int(from * r); x < int((to + 1) * r); ++x)
            for (int y = 0; y < image.height(); ++y)
                ASSERT_EQ(
                    image.pixel(x, y), tile.pixel(x - int(from * r) + int(glyphColumn * r), y))
                    << "column " << x << " row " << y << " glyph " << c;
    }

    QWidget owner;
    // Built together with the fixture, before SetUp gives the owner its images, so the store
    // cannot count on finding them at construction. It must also stay declared after owner, whose
    // address it takes.
    const digitstrip::GlyphStore glyphs { &owner };
    TImage display;
};

} // namespace

TEST_P(DigitStripFixture, GlyphImagesAreNamedAndPlacedOutOfSight)
{
    const qreal r = GetParam();
    // Images stand 24 apart from x = 8 in the order of the digits, so 5 is at 8 + 5 * 24 = 128.
    // Geometry is the same at both ratios; only the picture inside grows.
    const std::pair<char, QRect> places[] = {
        { '0', { 8, 72, 23, 28 } },
        { '5', { 128, 72, 23, 28 } },
        { '9', { 224, 72, 23, 28 } },
        { ':', { 248, 72, 13, 28 } },
        { ' ', { 264, 72, 13, 28 } },
        { '-', { 280, 72, 23, 28 } },
    };
    for (const auto &[c, rect] : places) {
        auto *image = owner.findChild<TImage *>(digitstrip::glyphName(c));
        ASSERT_NE(image, nullptr) << c;
        EXPECT_EQ(image->geometry(), rect) << c;
        EXPECT_EQ(image->picture().size(), rect.size() * r) << c;
    }
    // Ten digits, colon, blank and hyphen. The display is a TImage too, but it has no parent and
    // is not counted.
    EXPECT_EQ(owner.findChildren<TImage *>().size(), 13);
}

TEST_P(DigitStripFixture, StoreHoldsEachGlyphAsDrawnOnItsOwn)
{
    // The store draws all thirteen on shared blank tiles; no glyph may show another's ink.
    for (const char c : QByteArray("0123456789: -")) {
        const QImage alone = glyphs::render(c, GetParam()).toImage();
        EXPECT_EQ(glyph(c), alone) << c;
    }
}

TEST_P(DigitStripFixture, OneTextCoversTheWholeImageWithEachTileOverlappingTheLast)
{
    // 754 seconds, shown as 12:34.
    glyphs.drawTimeText(display, 12 * 60 + 34);
    const QImage image = shown();
    ASSERT_EQ(image.size(), QSize(97, 28) * GetParam());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), QColor(Qt::magenta).rgb()) << x << "," << y;

    // Tiles are laid from left to right, so each hides the last two columns of the one before: the
    // 1 keeps columns 0 to 20 of its 23. Only the final digit shows its full width.
    expectColumns(image, 0, 20, '1', 0);
    expectColumns(image, 21, 41, '2', 0); // its last two columns lie under the colon
    expectColumns(image, 42, 52, ':', 0);
    expectColumns(image, 53, 73, '3', 0);
    expectColumns(image, 74, 96, '4', 0);
}

TEST_P(DigitStripFixture, BlankColonChangesOnlyItsOwnCell)
{
    glyphs.drawTimeText(display, 12 * 60 + 34);
    const QImage before = shown();
    glyphs.drawTimeChar(display, 2, ' ');
    const QImage after = shown();

    const qreal r = GetParam();
    for (int x = 0; x < after.width(); ++x) {
        if (x >= int(42 * r) && x < int(55 * r))
            continue;
        for (int y = 0; y < after.height(); ++y)
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
    }
    // Drawn on its own, the blank lies on top at its right edge as well: columns 53 and 54, which
    // showed the start of the 3, now belong to the blank.
    expectColumns(after, 42, 54, ' ', 0);
}

namespace {

class PaintLog : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // False lets the event go on to the widget, which still paints itself; the filter only
        // listens.
        return false;
    }
};

} // namespace

// Every tile is drawn again and each overlaps its neighbours' edges, yet a new second repaints
// its own digit only, and the same time again repaints nothing.
TEST_P(DigitStripFixture, NextSecondRepaintsOnlyItsOwnDigit)
{
    display.show();
    glyphs.drawTimeText(display, 12 * 60 + 34);
    // Lets the first full paint happen before the filter is installed, or it would be counted as
    // part of the next second's.
    QApplication::processEvents();
    PaintLog log;
    display.installEventFilter(&log);

    glyphs.drawTimeText(display, 12 * 60 + 33);
    QApplication::processEvents();
    EXPECT_FALSE(log.painted.isEmpty());
    // From 12:34 to 12:33 only slot 4 differs, and its tile covers columns 74 to 96. Paint regions
    // are in logical units, so the rectangle needs no scaling.
    EXPECT_TRUE(QRect(74, 0, 23, 28).contains(log.painted.boundingRect()))
        << log.painted.boundingRect().x() << "," << log.painted.boundingRect().width();
    expectColumns(shown(), 74, 96, '3', 0);

    log.painted = {};
    glyphs.drawTimeText(display, 12 * 60 + 33);
    QApplication::processEvents();
    EXPECT_TRUE(log.painted.isEmpty());
}

TEST_P(DigitStripFixture, UnknownCharacterOrMissingGlyphDrawsNothing)
{
    glyphs.drawTimeText(display, 5999);
    const QImage before = shown();
    for (char c : { 'A', '+', char(0xB0) })
        for (int slot = 0; slot < 5; ++slot)
            glyphs.drawTimeChar(display, slot, c);
    // None of these characters has a tile, so the old picture must stay as it was in each of the
    // five slots, not be cleared.
    EXPECT_EQ(shown(), before);

    // Deleting the child also takes it out of the owner's list. The store must notice this and not
    // draw from a pointer it kept; 99:59 contains no 7, so one drawn by mistake would show.
    delete owner.findChild<TImage *>(QStringLiteral("Image7"));
    glyphs.drawTimeChar(display, 0, '7');
    EXPECT_EQ(shown(), before);
}

// The names stay the keys, also for a glyph drawn before: one renamed away draws nothing, and
// the image that takes a name is drawn for its character.
TEST_P(DigitStripFixture, GlyphsAreFoundByTheirNamesAsTheyAreNow)
{
    glyphs.drawTimeText(display, 5999); // 99:59
    const QImage before = shown();
    TImage *nine = owner.findChild<TImage *>(QStringLiteral("Image9"));
    nine->setObjectName(QStringLiteral("Retired"));
    glyphs.drawTimeChar(display, 0, '9');
    EXPECT_EQ(shown(), before) << "no image is named for 9 now";

    // Taken before the renaming, since glyph() searches by name and would find no Image8
    // afterwards.
    const QImage eight = glyph('8');
    owner.findChild<TImage *>(QStringLiteral("Image8"))->setObjectName(QStringLiteral("Image9"));
    glyphs.drawTimeChar(display, 4, '9');
    // glyph('9') now returns the picture of the renamed image, so this expects the shape of an 8
    // where a 9 stood. The next check confirms that the renamed image kept its picture.
    expectColumns(shown(), 74, 96, '9', 0);
    EXPECT_EQ(glyph('9'), eight);
}

TEST_P(DigitStripFixture, FirstDrawingGivesAnEmptyImageAPictureOfItsSize)
{
    TImage fresh;
    fresh.resize(digitstrip::width, digitstrip::height);
    EXPECT_TRUE(fresh.picture().isNull());
    // The image has a size but neither a picture nor a pixel ratio of its own, so one tile in the
    // last slot must bring about a full 97 by 28 picture at the ratio of the glyphs.
    glyphs.drawTimeChar(fresh, 4, '0');
    EXPECT_EQ(fresh.picture().size(), QSize(97, 28) * GetParam());
    EXPECT_EQ(fresh.picture().devicePixelRatio(), GetParam());
    expectColumns(fresh.picture().toImage(), 74, 96, '0', 0);
}

// Runs each fixture test twice, at ratio 1 and at ratio 2, so a size or offset left unscaled fails
// in the second run.
INSTANTIATE_TEST_SUITE_P(PixelRatios, DigitStripFixture, ::testing::Values(1.0, 2.0));
