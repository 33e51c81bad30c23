/*
 * Measures words in the raster font and places them on the sheet. Text outside printable ASCII is
 * first replaced by rasterStandIn, so measuring works for any word, while place keeps the original
 * text for the back-ends to draw. Measurements are made at one large scale, reduced to font units
 * and then multiplied by hersheyScale to fit the style.
 */
#include "printing/SheetText.h"

#include <QString>
#include <QVector>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace markvell {

namespace SheetText {
namespace {
constexpr int font = cv::FONT_HERSHEY_SIMPLEX;

// Hershey glyphs sit on whole font units, so a one-unit-per-ten-pixels drawing
// gives exact extents.
constexpr double measureScale = 10.0;

// Extent of the pen's centre line in font units, from the text's origin; inkSpan adds the pen
// width.
struct UnitInk
{
    double left;
    double right;
};

UnitInk inkInFontUnits(const std::string& original)
{
    const std::string text = rasterStandIn(original);
    int baseline = 0;
    const cv::Size size = cv::getTextSize(text, font, measureScale, 1, &baseline);
    const int pad = 4;
    cv::Mat mask(size.height + 2 * pad + baseline, size.width + 2 * pad, CV_8U, cv::Scalar(0));
    // The word is drawn and its pixels are searched, because getTextSize includes the blank space
    // beside the letters. The pad keeps ink left of the origin inside the mask.
    cv::putText(mask, text, {pad, pad + size.height}, font, measureScale, cv::Scalar(255), 1, cv::LINE_8);
    const cv::Rect ink = cv::boundingRect(mask);
    if (ink.empty())
        return {0.0, 0.0};
    // Ink from column 14, 101 wide, ends at column 114: less the pad of 4, that is 1.0 to 11.0
    // units. Text without ink, such as a space, gave zeros above.
    return {(ink.x - pad) / measureScale, (ink.x + ink.width - 1 - pad) / measureScale};
}
} // namespace

bool rasterFontDraws(const std::string& text)
{
    // Bytes of a multi-byte UTF-8 character fail this test; an empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
}

std::string rasterStandIn(const std::string& text)
{
    if (rasterFontDraws(text))
        return text;
    std::string standIn;
    for (const uint c : QString::fromStdString(text).toUcs4()) {
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        // Decomposition puts the base letter first, so an e with an acute accent yields 'e'.
        const char32_t base = decomposed.isEmpty() ? c : decomposed.toUcs4().first();
        if (base >= 32 && base < 127)
            standIn += char(base);
        else if (QChar::category(c) == QChar::Punctuation_Dash)
            standIn += '-';
        else
            standIn += 'n';
    }
    return standIn;
}

double hersheyScale(const Style& style)
{
    // The pen adds half its width above and below the centre line: a capital of 24 with stroke 3
    // leaves 21 for 21 units, a scale of 1.
    return (style.capHeight - style.stroke) / hersheyCapUnits;
}

double advance(const std::string& text, const Style& style)
{
    // getTextSize adds the pen width to the sum of the advances.
    const cv::Size size = cv::getTextSize(rasterStandIn(text), font, measureScale, 1, nullptr);
    return (size.width - 1) / measureScale * hersheyScale(style);
}

InkSpan inkSpan(const std::string& text, const Style& style)
{
    const UnitInk units = inkInFontUnits(text);
    const double scale = hersheyScale(style);
    return {units.left * scale - style.stroke / 2, units.right * scale + style.stroke / 2};
}

SheetDrawing::Text place(const std::string& text, const Style& style, double anchorX, double baselineY, Align align)
{
    // With ink from 2 to 42 and the anchor at 100, the origin is 98 for left, 78 for centre and 58
    // for right.
    const InkSpan ink = inkSpan(text, style);
    double originX = anchorX - ink.left;
    if (align == Align::Centre)
        originX = anchorX - (ink.left + ink.right) / 2;
    else if (align == Align::Right)
        originX = anchorX - ink.right;
    return {text, {originX, baselineY}, style.capHeight, style.stroke, advance(text, style)};
}

double baselineCentredOn(double y, const Style& style)
{
    // y grows downwards, so the baseline lies below the centre: y 100 and capitals of 20 give 110.
    return y + style.capHeight / 2;
}

} // namespace SheetText

} // namespace markvell
