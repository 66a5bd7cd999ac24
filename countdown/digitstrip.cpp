#include "countdown/digitstrip.h"

#include "countdown/glyphs.h"
#include "countdown/timetext.h"
#include "platform/timage.h"

namespace digitstrip {

QString glyphName(char character)
{
    if (character >= '0' && character <= '9')
        return QStringLiteral("Image") + QLatin1Char(character);
    switch (character) {
    case ' ':
        return QStringLiteral("ImageSpace");
    case ':':
        return QStringLiteral("ImageColon");
    case '-':
        return QStringLiteral("ImageHypon");
    default:
        return {};
    }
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
        const QPixmap picture = renderer.render(place.character);
        image->setGeometry(place.left, 72, int(picture.width() / devicePixelRatio), glyphs::height);
        image->setPicture(picture);
        image->hide(); // a store of pictures, never shown itself
    }
}

void drawTimeChar(const QWidget *glyphOwner, TCanvas &canvas, int slot, char character)
{
    const QString name = glyphName(character);
    if (name.isEmpty())
        return;
    const auto *glyph = glyphOwner->findChild<const TImage *>(name, Qt::FindDirectChildrenOnly);
    if (!glyph)
        return;
    canvas.draw(slotLeft(slot), 0, glyph->pictureImage());
}

void drawTimeText(const QWidget *glyphOwner, TCanvas &canvas, int32_t seconds)
{
    const std::string text = FormatTimeText(seconds);
    canvas.hold();
    for (int slot = 0; slot < 5 && slot < int(text.size()); ++slot)
        drawTimeChar(glyphOwner, canvas, slot, text[slot]);
    canvas.refresh();
}

} // namespace digitstrip
