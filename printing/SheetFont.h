#pragma once

// The outline font of the printed sheet: DejaVu Sans, embedded in the PDF and used for
// any word the raster font has no glyphs for. Drawing with it needs the Gui
// application; without one, fontAvailable() is false and nothing here draws.

#include "printing/SheetDrawing.h"

class QPainter;

namespace markvell {

namespace SheetFont {

bool fontAvailable();

// Whether the font has a glyph of its own for the character (false without the Gui
// application).
bool hasCharacter(char32_t character);

// The text at its origin, as tall in capitals as the text's capHeight and as wide as its
// advance, in the painter's pen colour. The painter's coordinates are frame
// pixels' edges; the text's are pixel centres.
void drawText(QPainter& painter, const SheetDrawing::Text& text);

} // namespace SheetFont

} // namespace markvell
