#include "countdown/digitstrip.h"

#include "countdown/glyphs.h"
#include "countdown/timetext.h"
#include "platform/timage.h"

namespace digitstrip {

namespace {

// The glyph set in one order: '0'…'9', ':', ' ', '-'.
int glyphIndex(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    switch (character) {
    case ':':
        return 10;
    case ' ':
        return 11;
    case '-':
        return 12;
    default:
        return -1;
    }
}

const QString &nameOfGlyph(int index)
{
    static const QString names[] = {
        QStringLiteral("Image0"),
        QStringLiteral("Image1"),
        QStringLiteral("Image2"),
        QStringLiteral("Image3"),
        QStringLiteral("Image4"),
        QStringLiteral("Image5"),
        QStringLiteral("Image6"),
        QStringLiteral("Image7"),
        QStringLiteral("Image8"),
        QStringLiteral("Image9"),
        QStringLiteral("ImageColon"),
        QStringLiteral("ImageSpace"),
        QStringLiteral("ImageHypon"),
    };
    return names[index];
}

} // namespace

QString glyphName(char character)
{
    const int index = glyphIndex(character);
    return index < 0 ? QString() : nameOfGlyph(index);
}

int slotLeft(int slot)
{
    const int x = slot * 21;
    return slot > 2 ? x - 10 : x;
}

void createGlyphImages(QWidget *owner, qreal devicePixelRatio)
{
    struct Place {
        char character;
        int left;
    };
    const Place places[] = {
        { '0', 8 },
        { '1', 32 },
        { '2', 56 },
        { '3', 80 },
        { '4', 104 },
        { '5', 128 },
        { '6', 152 },
        { '7', 176 },
        { '8', 200 },
        { '9', 224 },
        { ':', 248 },
        { ' ', 264 },
        { '-', 280 },
    };
    glyphs::Renderer renderer(devicePixelRatio);
    for (const Place &place : places) {
        auto *image = new TImage(owner);
        image->setObjectName(glyphName(place.character));
        QPixmap picture = devicePixelRatio == 1 ? glyphs::drawnAtBuild(place.character) : QPixmap();
        if (picture.isNull())
            picture = renderer.render(place.character);
        image->setGeometry(place.left, 72, int(picture.width() / devicePixelRatio), glyphs::height);
        image->setPicture(picture);
        image->hide(); // a store of pictures, never shown itself
        // Beneath the strip's controls, so that repainting them never walks past the store.
        image->lower();
    }
}

// A tick draws up to six glyphs, so each is looked up by its name once, and again only when
// that glyph is renamed.
const TImage *GlyphStore::findGlyph(int index) const
{
    const TImage *glyph = m_found[size_t(index)];
    if (glyph && glyph->parent() == m_owner)
        return glyph;
    glyph = m_owner->findChild<const TImage *>(nameOfGlyph(index), Qt::FindDirectChildrenOnly);
    m_found[size_t(index)] = glyph;
    if (glyph) {
        // A rename may also give the name to another image: look all of them up again.
        QObject::connect(glyph, &QObject::objectNameChanged, &m_watching, [this] {
            for (auto &kept : m_found)
                kept = nullptr;
        });
    }
    return glyph;
}

void GlyphStore::drawTimeChar(TImage &image, int slot, char character) const
{
    const int index = glyphIndex(character);
    if (index < 0)
        return;
    if (const TImage *glyph = findGlyph(index))
        image.draw(slotLeft(slot), 0, glyph->pictureImage());
}

void GlyphStore::drawTimeText(TImage &image, int32_t seconds) const
{
    const std::string text = FormatTimeText(seconds);
    image.hold();
    for (int slot = 0; slot < 5 && slot < int(text.size()); ++slot)
        drawTimeChar(image, slot, text[slot]);
    image.refresh();
}

} // namespace digitstrip
