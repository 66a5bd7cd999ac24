// The 13 glyph tiles of the time display, drawn in code so that they are crisp at any pixel
// ratio: amber LED-style ink on a dark embossed tile, 28 pixels high.
#pragma once

#include <QColor>
#include <QPixmap>

namespace glyphs {

inline constexpr int height = 28;
inline constexpr int digitWidth = 23;
inline constexpr int narrowWidth = 13; // the colon and the blank

inline const QColor ink { 255, 179, 0 };

// The tile for '0'…'9', ':', ' ' or '-'; a null pixmap for any other character.
QPixmap render(char character, qreal devicePixelRatio);

// The tile as the build drew it at a pixel ratio of 1 and the program embeds it, the same pixels
// as render(): the strip then shows its first frame without painting thirteen tiles. A null pixmap
// for any other character, or where the build embedded none.
QPixmap drawnAtBuild(char character);
// The name of the embedded file that holds the tile's pixels: Format_RGB32, row by row.
QString builtFileName(char character);

// Draws many glyphs at one pixel ratio, each on a copy of a blank tile painted once per width:
// the embossed tile is most of a glyph's drawing, and the display needs all thirteen at start
// where the build's tiles do not serve.
class Renderer {
public:
    explicit Renderer(qreal devicePixelRatio)
        : m_devicePixelRatio(devicePixelRatio)
    {
    }
    // The same pixels as glyphs::render().
    QPixmap render(char character);

private:
    const QPixmap &blankTile(int width);

    qreal m_devicePixelRatio;
    QPixmap m_digitTile;
    QPixmap m_narrowTile;
};

} // namespace glyphs
