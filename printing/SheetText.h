#pragma once

// Sizes and placement of the sheet's words. The raster font (Hershey simplex) sets the
// metrics; the outline font is stretched to the same advance. Texts are UTF-8.

#include "printing/SheetDrawing.h"

#include <string>

namespace markvell {

namespace SheetText {

struct Style
{
    double capHeight; // ink height of a capital, in frame pixels
    double stroke;    // pen width, in frame pixels
};

// Hershey simplex draws capitals 21 font units tall along the pen's centre line.
constexpr double hersheyCapUnits = 21.0;

// Font scale that gives the style's ink cap height once the pen width is added.
double hersheyScale(const Style& style);

// Ink extent of a text, in frame pixels from the left end of its baseline.
struct InkSpan
{
    double left;
    double right;
};

// Whether the raster font draws the text: printable ASCII only.
bool rasterFontDraws(const std::string& text);

// The text in the raster font's letters, for measuring and for drawing where no outline
// font is at hand: an accented letter as its base letter, a dash as '-', any other
// character as an 'n', which is as wide as an average letter.
std::string rasterStandIn(const std::string& text);

double advance(const std::string& text, const Style& style);
InkSpan inkSpan(const std::string& text, const Style& style);

enum class Align { Left, Centre, Right };

// A text whose ink starts at, is centred on, or ends at anchorX; baselineY is the
// bottom of its capitals.
SheetDrawing::Text place(const std::string& text, const Style& style, double anchorX, double baselineY, Align align);

// A baseline that centres capitals on y.
double baselineCentredOn(double y, const Style& style);

} // namespace SheetText

} // namespace markvell
