/*
 * Measures text by drawing it with a one-pixel pen at a large scale and reading the extent of the
 * ink. The results are in font units and independent of style; hersheyScale turns them into frame
 * pixels, and place combines them so that the visible ink, not the text's origin, meets the
 * anchor.
 */
#include "printing/SheetText.h"

#include <opencv2/imgproc.hpp>

namespace markvell {

namespace SheetText {
namespace {
constexpr int font = cv::FONT_HERSHEY_SIMPLEX;

// Hershey glyphs sit on whole font units, so a one-unit-per-ten-pixels drawing
// gives exact extents.
constexpr double measureScale = 10.0;

struct UnitInk
{
    double left;
    double right;
};

UnitInk inkInFontUnits(const std::string& text)
{
    int baseline = 0;
    const cv::Size size = cv::getTextSize(text, font, measureScale, 1, &baseline);
    const int pad = 4;
    cv::Mat mask(size.height + 2 * pad + baseline, size.width + 2 * pad, CV_8U, cv::Scalar(0));
    cv::putText(mask, text, {pad, pad + size.height}, font, measureScale, cv::Scalar(255), 1, cv::LINE_8);
    const cv::Rect ink = cv::boundingRect(mask);
    if (ink.empty())
        return {0.0, 0.0};
    // The last inked column counts, hence the minus one: ink.x 14 and width 101 give 1.0 to 11.0
    // units.
    return {(ink.x - pad) / measureScale, (ink.x + ink.width - 1 - pad) / measureScale};
}
} // namespace

double hersheyScale(const Style& style)
{
    // The pen adds half its width at top and bottom: a capital 23 high with stroke 2 leaves 21
    // units, scale 1. The stroke must stay below the cap height.
    return (style.capHeight - style.stroke) / hersheyCapUnits;
}

double advance(const std::string& text, const Style& style)
{
    // getTextSize adds the pen width to the sum of the advances.
    const cv::Size size = cv::getTextSize(text, font, measureScale, 1, nullptr);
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
    const InkSpan ink = inkSpan(text, style);
    double originX = anchorX - ink.left;
    // Ink from 1 to 11 centred on 100 puts the origin at 94.
    if (align == Align::Centre)
        originX = anchorX - (ink.left + ink.right) / 2;
    else if (align == Align::Right)
        originX = anchorX - ink.right;
    return {text, {originX, baselineY}, style.capHeight, style.stroke, advance(text, style)};
}

double baselineCentredOn(double y, const Style& style)
{
    // y grows downwards, so the baseline lies below the centre.
    return y + style.capHeight / 2;
}

} // namespace SheetText

} // namespace markvell
