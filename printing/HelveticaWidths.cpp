/*
 * Measures text in Helvetica by summing a fixed table of character widths. The result is relative
 * to the font size, so a caller multiplies it by the size in use.
 */
#include "printing/HelveticaWidths.h"

#include <array>

namespace markvell {

namespace Helvetica {
namespace {
// Widths in thousandths of the font size for ASCII 32 .. 126.
constexpr std::array<short, 95> widths = {
    278, 278, 355, 556, 556, 889, 667,  191, 333, 333, 389, 584, 278, 333, 278, 278, // space .. /
    556, 556, 556, 556, 556, 556, 556,  556, 556, 556,                               // 0 .. 9
    278, 278, 584, 584, 584, 556, 1015,                                              // : .. @
    667, 667, 722, 722, 667, 611, 778,  722, 278, 500, 667, 556, 833,                // A .. M
    722, 778, 667, 778, 722, 667, 611,  722, 667, 944, 667, 667, 611,                // N .. Z
    278, 278, 278, 469, 556, 333,                                                    // [ .. `
    556, 556, 500, 556, 556, 278, 556,  556, 222, 222, 500, 222, 833,                // a .. m
    556, 556, 556, 556, 333, 500, 278,  556, 500, 722, 500, 500, 500,                // n .. z
    334, 260, 334, 584,                                                              // { .. ~
};
// Stands in for a character outside the table; it equals the width of a digit.
constexpr short unknownWidth = 556;
} // namespace

double advance(const std::string& text)
{
    int total = 0;
    for (const char c : text) {
        // Going through unsigned char maps bytes above 127 past the table's end. They, control
        // characters and 127 take unknownWidth, byte by byte.
        const int index = static_cast<unsigned char>(c) - 32;
        total += index >= 0 && index < int(widths.size()) ? widths[index] : unknownWidth;
    }
    // Summing whole thousandths keeps the total exact until this division: "A1" is 667 + 556 =
    // 1223, giving 1.223. Empty text gives 0, so check before dividing by the result.
    return total / 1000.0;
}

} // namespace Helvetica

} // namespace markvell
