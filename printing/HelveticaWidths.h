#pragma once

// Advance widths of the PDF base font Helvetica, which every reader supplies, so that
// the PDF's words can be fitted to the raster font's widths.

#include <string>

namespace markvell {

namespace Helvetica {

// Capital height as a fraction of the font size.
constexpr double capHeight = 0.718;
// Width of a vertical stem as a fraction of the font size.
constexpr double stemWidth = 0.088;

// Advance of a printable ASCII text as a fraction of the font size.
double advance(const std::string& text);

} // namespace Helvetica

} // namespace markvell
