// Draws times as glyph tiles into a 97 x 28 image. The glyphs are image controls owned by a
// window and found by their names, so any window's canvas can be drawn on with them.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;
class TCanvas;

namespace digitstrip {

inline constexpr int width = 97;
inline constexpr int height = 28;

// "Image0"…"Image9", "ImageColon", "ImageSpace", "ImageHypon"; empty for any other character.
QString glyphName(char character);

// The left edge of a slot's tile; the two seconds slots close up on the narrow colon.
int slotLeft(int slot);

// Makes the 13 glyph images as hidden children of owner, at their places in its layout.
void createGlyphImages(QWidget *owner, qreal devicePixelRatio);

void drawTimeChar(const QWidget *glyphOwner, TCanvas &canvas, int slot, char character);
void drawTimeText(const QWidget *glyphOwner, TCanvas &canvas, int32_t seconds);

} // namespace digitstrip
