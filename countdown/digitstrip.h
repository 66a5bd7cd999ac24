// Draws times as glyph tiles into a 97 x 28 image. The glyphs are image controls owned by a
// window and found by their names, so any window's image can be drawn on with them.
#pragma once

#include "app/cmain.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

class QWidget;
class TImage;

namespace digitstrip {

inline constexpr int width = 97;
inline constexpr int height = 28;

// "Image0"…"Image9", "ImageColon", "ImageSpace", "ImageHypon"; empty for any other character.
QString glyphName(char character);

// The left edge of a slot's tile; the two seconds slots close up on the narrow colon.
int slotLeft(int slot);

// Makes the 13 glyph images as hidden children of owner, at their places in its layout.
void createGlyphImages(QWidget *owner, qreal devicePixelRatio);

// The glyph images of one owner, looked up by their names as they are at each drawing.
class GlyphStore : public TimeGlyphs {
public:
    explicit GlyphStore(const QWidget *owner)
        : m_owner(owner)
    {
    }

    void drawTimeChar(TImage &image, int slot, char character) const override;
    void drawTimeText(TImage &image, int32_t seconds) const;

private:
    static constexpr int glyphCount = 13;

    const TImage *findGlyph(int index) const;

    const QWidget *m_owner;
    // Ends the watch on the glyphs' names with the store.
    mutable QObject m_watching;
    // The glyphs found last, each kept while it stays the owner's child under its name.
    mutable std::array<QPointer<const TImage>, glyphCount> m_found;
};

} // namespace digitstrip
